// Keeps the game playable offline once it has been opened: the app shell is
// stored at install and every request for it is answered from that store
// first. The cache name carries the build's version (web/stamp_version.py
// writes it into VERSION), so a new build installs beside the old one and
// removes it on activation; a build whose files cannot all be fetched never
// replaces a working one.
const VERSION = "dev";
const CACHE_PREFIX = "fusebox-";
const CACHE = CACHE_PREFIX + VERSION;
const SHELL = [
    "./",
    "index.html",
    "fusebox.js",
    "fusebox.wasm",
    "fusebox.data",
    "manifest.webmanifest",
    "icons/icon-192.png",
    "icons/icon-512.png",
    "icons/icon-maskable-512.png",
];

// The page keeps a copy of the game's big files in this store on a first
// visit (web/index.html): the install takes them from there.
const FETCHED = "fusebox-fetched";

self.addEventListener("install", (event) => {
    event.waitUntil(
        Promise.all([caches.open(CACHE), caches.open(FETCHED)])
            .then(([cache, fetched]) => Promise.all(SHELL.map((url) => store(cache, fetched, url))))
            .then(() => caches.delete(FETCHED))
            .then(() => self.skipWaiting()));
});

// One file of the shell into the build's store: the page's copy when it kept
// one, else from the server ("no-cache": a copy in the browser's cache that
// is still this build's costs a short 304).
async function store(cache, fetched, url) {
    const kept = await fetched.match(url);
    if (kept) {
        return cache.put(url, kept);
    }
    const response = await fetch(new Request(url, {cache: "no-cache"}));
    if (!response.ok) {
        throw new Error(`${url} answered ${response.status}`);
    }
    return cache.put(url, response);
}

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(
                names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
                    .map((name) => caches.delete(name))))
            .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
        return;  // the browser's own handling
    }
    event.respondWith(answer(request));
});

async function answer(request) {
    const cache = await caches.open(CACHE);
    // A query string (a link with ?something) still opens the stored page.
    const stored = await cache.match(request, {ignoreSearch: true});
    if (stored) {
        return stored;
    }
    try {
        return await fetch(request);
    } catch (error) {
        // Offline on a page address the shell does not list: open the game.
        if (request.mode === "navigate") {
            const page = await cache.match("index.html");
            if (page) {
                return page;
            }
        }
        throw error;
    }
}
