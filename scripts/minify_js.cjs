// Minifies the game's JavaScript in place for the page's download:
//     node scripts/minify_js.cjs FILE
// emscripten leaves its runtime with whitespace taken out but every name
// long; terser (Debian's node-terser) shortens the local names and folds what
// it can. Names at the top of the file stay: the page's script reaches the
// game through `Module`.
'use strict';
const fs = require('fs');
let terser;
try {
    terser = require('terser');
} catch (e) {
    console.error('minify_js: terser is missing (Debian package node-terser: run scripts/install-deps.sh)');
    process.exit(2);
}
const file = process.argv[2];
if (!file) {
    console.error('usage: node scripts/minify_js.cjs FILE');
    process.exit(2);
}
const source = fs.readFileSync(file, 'utf8');
terser.minify(source, {compress: {passes: 2}, mangle: true, toplevel: false}).then((result) => {
    fs.writeFileSync(file, result.code);
}, (error) => {
    console.error(`minify_js: ${file}: ${error.message || error}`);
    process.exit(1);
});
