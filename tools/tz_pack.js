#!/usr/bin/env node
// Packs the zone-by-position data the program carries, data/timezones.bin.z.
//
//   npm install --prefix /tmp/tzdata-src @photostructure/tz-lookup@11.7.0 geo-tz@8.1.9
//   node tools/tz_pack.js /tmp/tzdata-src/node_modules data/timezones.bin.z
//
// Base: the quadtree of @photostructure/tz-lookup (a 48 x 24 grid of root cells,
// each a zone or a node of four children), small but lossy. Every leaf is then
// checked against the exact polygon lookup of geo-tz (comprehensive product) at
// a 4 x 4 grid of points; a land leaf where geo-tz names another land zone
// keeping other clocks (another UTC offset in January or July) is replaced by
// geo-tz's answer, split where two such zones meet, down to cells of about
// 800 m. Coasts and open sea stay as the base tree has them.
//
// Output, deflated with zlib:
//   "TZQ2"                       magic
//   u16 root width, root height  48, 24
//   u16 zone count, then each zone name as bytes ending in NUL
//   u32 node count
//   u32 entries: root cells row by row, then four per node (top-left,
//   top-right, bottom-left, bottom-right)
// An entry with the top bit set is a leaf holding zone index (entry & 0x7fffffff);
// any other entry is the index of a node, always greater than its parent's.
// All numbers are little-endian.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [modules, out] = process.argv.slice(2);
if (!modules || !out) {
  console.error('usage: tz_pack.js <node_modules folder> <output file>');
  process.exit(2);
}
const text = fs.readFileSync(path.join(modules, '@photostructure/tz-lookup/tz.js'), 'utf8');
const geo = require(path.join(modules, 'geo-tz/dist/find-all.js'));
const data = JSON.parse(text.match(/var X=("(?:[^"\\]|\\.)*")/)[1]);
const baseZones = JSON.parse(text.match(/T=(\[[^\]]*\])/)[1]);
const LEAF_BASE = 3136;  // the package's bound between node offsets and zone entries
const ROOT_W = 48, ROOT_H = 24, ROOT_CHARS = ROOT_W * ROOT_H * 2;
const MAX_DEPTH = 10;    // 7.5° / 2^10: about 800 m
const decode = (pos) => 56 * data.charCodeAt(pos) + data.charCodeAt(pos + 1) - 1995;

// Decoded base tree: a leaf is a zone name, a node an array of four children.
function baseTree(k, parent) {
  if (k + baseZones.length >= LEAF_BASE) return baseZones[k + baseZones.length - LEAF_BASE];
  const node = parent + k + 1;
  const children = [];
  for (let c = 0; c < 4; c++) children.push(baseTree(decode(8 * node + 2 * c + ROOT_CHARS), node));
  return children;
}

const offsets = new Map();
function clocks(zone) {
  if (!offsets.has(zone)) {
    const at = (month) => {
      try {
        return new Intl.DateTimeFormat('en', { timeZone: zone, timeZoneName: 'longOffset' })
          .format(new Date(Date.UTC(2025, month, 15, 12)));
      } catch (e) {
        return zone;
      }
    };
    offsets.set(zone, at(0) + '|' + at(6));
  }
  return offsets.get(zone);
}
const land = (zone) => zone && !zone.startsWith('Etc/');
const geoAt = (lat, lon) => geo.find(Math.max(-89.9999, Math.min(89.9999, lat)), lon)[0];

// Cell of the grid: west longitude, north latitude, size in degrees.
function samples(west, north, size) {
  const out = [];
  for (let i = 0; i < 4; i++)
    for (let j = 0; j < 4; j++) out.push(geoAt(north - size * (i + 0.5) / 4, west + size * (j + 0.5) / 4));
  return out;
}

let splits = 0;
// A base leaf, corrected where geo-tz disagrees on the clocks of land.
function correct(zone, west, north, size, depth) {
  if (!land(zone)) return zone;
  const found = samples(west, north, size);
  const wrong = found.some((z) => land(z) && clocks(z) !== clocks(zone));
  if (!wrong) return zone;
  return exact(zone, west, north, size, depth, found);
}

// A cell from geo-tz alone: one zone when its land samples keep the same
// clocks, else four children. Sea samples count for nothing, so coasts are not
// traced; a cell of sea alone keeps the zone it had.
function exact(zone, west, north, size, depth, found) {
  const lands = found.filter(land);
  if (lands.length === 0) return zone;
  const same = lands.every((z) => clocks(z) === clocks(lands[0]));
  if (same) return lands.includes(zone) ? zone : mostCommon(lands);
  if (depth >= MAX_DEPTH) return mostCommon(lands);
  splits++;
  const h = size / 2;
  const child = (w, n) => exact(zone, w, n, h, depth + 1, samples(w, n, h));
  return [child(west, north), child(west + h, north), child(west, north - h), child(west + h, north - h)];
}
function mostCommon(list) {
  const counts = new Map();
  let best = null, n = 0;
  for (const z of list) {
    const c = (counts.get(z) || 0) + 1;
    counts.set(z, c);
    if (c > n) [best, n] = [z, c];
  }
  return best;
}
function walk(tree, west, north, size, depth) {
  if (typeof tree === 'string') return correct(tree, west, north, size, depth);
  const h = size / 2;
  return [
    walk(tree[0], west, north, h, depth + 1),
    walk(tree[1], west + h, north, h, depth + 1),
    walk(tree[2], west, north - h, h, depth + 1),
    walk(tree[3], west + h, north - h, h, depth + 1),
  ];
}

const cellSize = 7.5;
const roots = [];
for (let v = 0; v < ROOT_H; v++)
  for (let u = 0; u < ROOT_W; u++) {
    const base = baseTree(decode(2 * (v * ROOT_W + u)), -1);
    roots.push(walk(base, -180 + u * cellSize, 90 - v * cellSize, cellSize, 0));
  }

// Number zones and nodes; nodes in breadth-first order so children follow parents.
const zones = [], zoneIndex = new Map();
const zoneOf = (z) => {
  if (!zoneIndex.has(z)) { zoneIndex.set(z, zones.length); zones.push(z); }
  return zoneIndex.get(z);
};
const nodes = [];
const LEAF = 0x80000000;
function entry(t) {
  if (typeof t === 'string') return (LEAF | zoneOf(t)) >>> 0;
  nodes.push(t);
  return nodes.length - 1;
}
const rootEntries = roots.map(entry);
const nodeEntries = [];
for (let i = 0; i < nodes.length; i++) for (const c of nodes[i]) nodeEntries.push(entry(c));

const names = Buffer.concat(zones.map((z) => Buffer.from(z + '\0', 'utf8')));
const head = Buffer.alloc(10);
head.write('TZQ2', 0, 'latin1');
head.writeUInt16LE(ROOT_W, 4);
head.writeUInt16LE(ROOT_H, 6);
head.writeUInt16LE(zones.length, 8);
const count = Buffer.alloc(4);
count.writeUInt32LE(nodes.length, 0);
const all = rootEntries.concat(nodeEntries);
const entries = Buffer.alloc(4 * all.length);
all.forEach((e, i) => entries.writeUInt32LE(e, 4 * i));

const packed = zlib.deflateSync(Buffer.concat([head, names, count, entries]), { level: 9 });
fs.writeFileSync(out, packed);
console.log(`${zones.length} zones, ${nodes.length} nodes (${splits} corrected cells), ${packed.length} bytes`);
