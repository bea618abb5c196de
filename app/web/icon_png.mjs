// The app's icon as a PNG of any size, drawn from the same shapes as icon.svg: a warm tile on the mine's
// dark ground, two rails on sleepers across it and a gold bar on the rails. The whole square is painted,
// so the icon also works masked (a phone's launcher may crop it to a circle).
import zlib from 'node:zlib';

const GROUND = [0x3b, 0x24, 0x16];
const TILE = [0xf2, 0xb8, 0x80];
const SLEEPER = [0x8a, 0x5a, 0x32];
const RAIL = [0x6f, 0x76, 0x80];
const GOLD = [0xf5, 0xc5, 0x42];
const GOLD_TOP = [0xff, 0xe0, 0x85];

// Shapes in the unit square (x right, y down), painted in order; the last that covers a point wins.
const inRoundedBox = (x, y, left, top, right, bottom, radius) => {
  const dx = Math.max(left + radius - x, 0, x - (right - radius));
  const dy = Math.max(top + radius - y, 0, y - (bottom - radius));
  return x >= left && x <= right && y >= top && y <= bottom && dx * dx + dy * dy <= radius * radius;
};
const SHAPES = [
  [TILE, (x, y) => inRoundedBox(x, y, 0.16, 0.16, 0.84, 0.84, 0.12)],
  ...[0.27, 0.43, 0.59, 0.75].map((top) => [SLEEPER, (x, y) => inRoundedBox(x, y, 0.28, top - 0.035, 0.72, top + 0.035, 0.02)]),
  [RAIL, (x, y) => inRoundedBox(x, y, 0.355, 0.2, 0.395, 0.8, 0.01)],
  [RAIL, (x, y) => inRoundedBox(x, y, 0.605, 0.2, 0.645, 0.8, 0.01)],
  // The bar: a trapezoid, wider at its foot.
  [GOLD, (x, y) => y >= 0.44 && y <= 0.6 && Math.abs(x - 0.5) <= 0.15 + (y - 0.44) * 0.4],
  [GOLD_TOP, (x, y) => y >= 0.44 && y <= 0.48 && Math.abs(x - 0.5) <= 0.15 + (y - 0.44) * 0.4],
];

function colourAt(x, y) {
  let colour = GROUND;
  for (const [c, covers] of SHAPES) if (covers(x, y)) colour = c;
  return colour;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An RGB PNG, 4 x 4 samples a pixel so that the edges are smooth.
export function drawIconPng(size) {
  const SAMPLES = 4;
  const rows = Buffer.alloc(size * (1 + size * 3));
  for (let py = 0; py < size; py++) {
    const row = py * (1 + size * 3);
    rows[row] = 0;  // no filter
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < SAMPLES; sy++) {
        for (let sx = 0; sx < SAMPLES; sx++) {
          const c = colourAt((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size);
          for (let i = 0; i < 3; i++) sum[i] += c[i];
        }
      }
      for (let i = 0; i < 3; i++) rows[row + 1 + px * 3 + i] = Math.round(sum[i] / (SAMPLES * SAMPLES));
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
