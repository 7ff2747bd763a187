// Reads the 8-bit RGB / RGBA PNG images that the browser's screenshots are,
// and measures what a player would see in them.
import zlib from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// {width, height, rgba: Buffer} of a PNG file's bytes.
export function decodePng(bytes) {
    if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG image');
    let offset = 8;
    let header = null;
    const data = [];
    while (offset + 8 <= bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') header = body;
        else if (type === 'IDAT') data.push(body);
        else if (type === 'IEND') break;
        offset += 12 + length;
    }
    if (!header) throw new Error('PNG without a header');
    const width = header.readUInt32BE(0);
    const height = header.readUInt32BE(4);
    const depth = header[8];
    const colourType = header[9];
    const channels = {2: 3, 6: 4}[colourType];
    if (depth !== 8 || !channels || header[12] !== 0) {
        throw new Error(`PNG of depth ${depth}, colour type ${colourType}: only 8-bit RGB(A) is read`);
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = pixels.subarray(y * stride, (y + 1) * stride);
        const prev = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? out[i - channels] : 0;
            const b = prev[i];
            const c = i >= channels ? prev[i - channels] : 0;
            let v = line[i];
            if (filter === 1) v += a;
            else if (filter === 2) v += b;
            else if (filter === 3) v += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            } else if (filter !== 0) throw new Error(`PNG row ${y} has unknown filter ${filter}`);
            out[i] = v & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let p = 0; p < width * height; ++p) {
        rgba[p * 4] = pixels[p * channels];
        rgba[p * 4 + 1] = pixels[p * channels + 1];
        rgba[p * 4 + 2] = pixels[p * channels + 2];
        rgba[p * 4 + 3] = channels === 4 ? pixels[p * channels + 3] : 255;
    }
    return {width, height, rgba};
}

const luma = (r, g, b) => 0.299 * r + 0.587 * g + 0.114 * b;

// Measures a rectangle of the image (pixels; whole image by default):
// the share of its most common colour (to 4 bits a channel), that colour's
// luma, and the shares of pixels brighter than 150 and than 220.
export function measure(image, {x0 = 0, y0 = 0, x1 = image.width, y1 = image.height} = {}) {
    [x0, y0] = [Math.max(0, Math.floor(x0)), Math.max(0, Math.floor(y0))];
    [x1, y1] = [Math.min(image.width, Math.ceil(x1)), Math.min(image.height, Math.ceil(y1))];
    const counts = new Map();
    let total = 0, bright = 0, white = 0;
    for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
            const i = (y * image.width + x) * 4;
            const [r, g, b] = [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
            const key = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
            counts.set(key, (counts.get(key) || 0) + 1);
            const l = luma(r, g, b);
            if (l > 150) bright++;
            if (l > 220) white++;
            total++;
        }
    }
    let topKey = 0, topCount = 0;
    for (const [key, count] of counts) {
        if (count > topCount) [topKey, topCount] = [key, count];
    }
    const top = [(topKey >> 8) * 17, ((topKey >> 4) & 15) * 17, (topKey & 15) * 17];
    return {
        pixels: total,
        colours: counts.size,
        topShare: total ? topCount / total : 0,
        topLuma: luma(...top),
        brightShare: total ? bright / total : 0,
        whiteShare: total ? white / total : 0,
    };
}
