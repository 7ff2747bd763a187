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

self.addEventListener("install", (event) => {
    // "no-cache" asks the server whether the browser's copy is still this
    // build's: the files the page just fetched come back as a short 304
    // instead of being downloaded a second time, and a changed file is fetched.
    const requests = SHELL.map((url) => new Request(url, {cache: "no-cache"}));
    event.waitUntil(
        caches.open(CACHE)
            .then((cache) => cache.addAll(requests))
            .then(() => self.skipWaiting()));
});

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
