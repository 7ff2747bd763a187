// Checks the local web server (scripts/serve_web.py) on a folder of its own:
// the types browsers insist on, and that nothing outside the folder, no
// dotfile and no listing is ever served. Needs no build and no browser.
//
//     node tests/web/server_test.mjs
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'fusebox-serve-'));
const root = path.join(outside, 'site');
const files = {
    'index.html': '<!doctype html>', 'fusebox.wasm': '\0asm', 'fusebox.js': '//', 'fusebox.data': 'd',
    'manifest.webmanifest': '{}', 'icons/icon-192.png': 'png', '.secret': 'no', '.git/config': 'no',
};
for (const [name, text] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(root, name)), {recursive: true});
    fs.writeFileSync(path.join(root, name), text);
}
fs.writeFileSync(path.join(outside, 'private.txt'), 'no');
fs.symlinkSync(path.join(outside, 'private.txt'), path.join(root, 'link.txt'));

// [request path as sent, status, content type (start) or null]
const CASES = [
    ['/', 200, 'text/html'],
    ['/index.html?from=home', 200, 'text/html'],
    ['/fusebox.wasm', 200, 'application/wasm'],
    ['/fusebox.js', 200, 'text/javascript'],
    ['/fusebox.data', 200, 'application/octet-stream'],
    ['/manifest.webmanifest', 200, 'application/manifest+json'],
    ['/icons/icon-192.png', 200, 'image/png'],
    ['/icons', 301, null],          // to "/icons/", so relative addresses work
    ['/icons/', 404, null],         // no listing
    ['/../private.txt', 404, null],
    ['/icons/../../private.txt', 404, null],
    ['/%2e%2e/private.txt', 404, null],
    ['/..%2fprivate.txt', 404, null],
    ['/icons%5c..%5c..%5cprivate.txt', 404, null],
    [`/${outside}/private.txt`, 404, null],   // an absolute path
    ['//etc/passwd', 404, null],
    ['/link.txt', 404, null],       // a link out of the folder
    ['/.secret', 404, null],
    ['/.git/config', 404, null],
    ['/index.html/', 404, null],
    ['/%ff', 404, null],
    ['/%00index.html', 404, null],
    ['/missing.js', 404, null],
    ['http://evil.example/index.html', 404, null],
];

function get(port, requestPath, headers = {}) {
    return new Promise((resolve, reject) => {
        const request = http.request({host: '127.0.0.1', port, path: requestPath, headers}, (response) => {
            response.resume();
            response.on('end', () => resolve(response));
        });
        request.on('error', reject);
        request.end();
    });
}

const server = spawn('python3', [path.join(repo, 'scripts', 'serve_web.py'), root, '0'], {stdio: ['ignore', 'pipe', 'ignore']});
let failures = 0;
try {
    const port = await new Promise((resolve, reject) => {
        let out = '';
        server.stdout.on('data', (chunk) => {
            out += chunk;
            const found = /:(\d+)\/\s/.exec(out);
            if (found) resolve(Number(found[1]));
        });
        server.on('exit', (code) => reject(new Error(`the server stopped with status ${code}`)));
    });
    for (const [requestPath, status, type] of CASES) {
        const response = await get(port, requestPath);
        const gotType = response.headers['content-type'] || '';
        const good = response.statusCode === status && (type === null || gotType.startsWith(type));
        if (!good) failures++;
        console.log(`${good ? 'ok  ' : 'FAIL'} ${requestPath} -> ${response.statusCode} ${gotType}` +
                    (good ? '' : ` (expected ${status} ${type || ''})`));
    }
    // Precompressed copies go to browsers that take them, the best first; a
    // stale copy (older than its file) is never sent.
    fs.writeFileSync(path.join(root, 'fusebox.wasm.br'), 'br');
    fs.writeFileSync(path.join(root, 'fusebox.wasm.gz'), 'gz');
    fs.writeFileSync(path.join(root, 'fusebox.data.gz'), 'gz');
    const past = new Date(Date.now() - 60000);
    fs.utimesSync(path.join(root, 'fusebox.data.gz'), past, past);
    const ENCODED = [
        // [path, Accept-Encoding, expected Content-Encoding or undefined]
        ['/fusebox.wasm', 'gzip, deflate, br', 'br'],
        ['/fusebox.wasm', 'gzip', 'gzip'],
        ['/fusebox.wasm', 'br;q=0, gzip', 'gzip'],
        ['/fusebox.wasm', '', undefined],
        ['/fusebox.js', 'gzip, br', undefined],     // no copy
        ['/fusebox.data', 'gzip', undefined],       // a stale copy
    ];
    for (const [requestPath, accept, expected] of ENCODED) {
        const response = await get(port, requestPath, accept ? {'Accept-Encoding': accept} : {});
        const got = response.headers['content-encoding'];
        const good = response.statusCode === 200 && got === expected &&
                     response.headers['content-type'].startsWith(requestPath.endsWith('.wasm') ? 'application/wasm' : '');
        if (!good) failures++;
        console.log(`${good ? 'ok  ' : 'FAIL'} ${requestPath} with "${accept}" -> ${got || 'plain'}` +
                    (good ? '' : ` (expected ${expected || 'plain'})`));
    }
    // Every answer is checked again by the browser, and unchanged files cost nothing.
    const first = await get(port, '/fusebox.wasm');
    const again = await get(port, '/fusebox.wasm', {'If-None-Match': first.headers.etag});
    const cached = first.headers['cache-control'] === 'no-cache' && again.statusCode === 304;
    if (!cached) failures++;
    console.log(`${cached ? 'ok  ' : 'FAIL'} no-cache with a 304 for an unchanged file ` +
                `(${first.headers['cache-control']}, then ${again.statusCode})`);
} catch (e) {
    failures++;
    console.log(`FAIL ${e.message}`);
} finally {
    server.kill();
    fs.rmSync(outside, {recursive: true, force: true});
}
console.log(failures ? `${failures} server checks failed` : 'server checks passed');
process.exit(failures ? 1 : 0);
