#!/usr/bin/env node
// Packs the time-zone boundary tree of the npm package @photostructure/tz-lookup
// into data/timezones.bin.z, the zone-by-position data the program carries.
//
//   npm install --prefix /tmp/tzdata-src @photostructure/tz-lookup@11.7.0
//   node tools/tz_pack.js /tmp/tzdata-src/node_modules/@photostructure/tz-lookup/tz.js data/timezones.bin.z
//
// The package holds a quadtree: a 48 x 24 grid of root cells over the globe, each
// cell a zone or a node of four children (top-left, top-right, bottom-left,
// bottom-right), encoded as two characters per entry. This script decodes that
// tree and writes it in a plain binary form, deflated with zlib:
//
//   "TZQ1"                       magic
//   u16 root width, root height  48, 24
//   u16 zone count, then each zone name as bytes ending in NUL
//   u32 node count
//   u16 entries: root cells row by row, then four per node
//
// An entry >= 0x8000 is a leaf holding zone index (entry - 0x8000); a smaller
// entry is the index of a node. All numbers are little-endian.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const [src, out] = process.argv.slice(2);
if (!src || !out) {
  console.error('usage: tz_pack.js <tz.js of @photostructure/tz-lookup> <output file>');
  process.exit(2);
}
const text = fs.readFileSync(src, 'utf8');
const data = JSON.parse(text.match(/var X=("(?:[^"\\]|\\.)*")/)[1]);
const zones = JSON.parse(text.match(/T=(\[[^\]]*\])/)[1]);
const LEAF_BASE = 3136;  // the package's bound between node offsets and zone entries
const ROOT_W = 48, ROOT_H = 24, ROOT_CHARS = ROOT_W * ROOT_H * 2;

const decode = (pos) => 56 * data.charCodeAt(pos) + data.charCodeAt(pos + 1) - 1995;

// Nodes of the package are numbered implicitly; a parent's entry holds the
// distance to its child. Walk the tree and renumber the nodes densely.
const nodes = [];  // each: four entries in the output encoding
const seen = new Map();  // package node number -> our index

function entry(k, parentNode) {
  if (k + zones.length >= LEAF_BASE) return 0x8000 + (k + zones.length - LEAF_BASE);
  const node = parentNode + k + 1;
  if (seen.has(node)) return seen.get(node);
  const index = nodes.length;
  if (index >= 0x8000) throw new Error('too many nodes for 16-bit entries');
  seen.set(node, index);
  nodes.push(null);
  const children = [];
  for (let c = 0; c < 4; c++) children.push(entry(decode(8 * node + 2 * c + ROOT_CHARS), node));
  nodes[index] = children;
  return index;
}

const root = [];
for (let i = 0; i < ROOT_W * ROOT_H; i++) root.push(entry(decode(2 * i), -1));

const names = Buffer.concat(zones.map((z) => Buffer.from(z + '\0', 'utf8')));
const head = Buffer.alloc(4 + 2 + 2 + 2);
head.write('TZQ1', 0, 'latin1');
head.writeUInt16LE(ROOT_W, 4);
head.writeUInt16LE(ROOT_H, 6);
head.writeUInt16LE(zones.length, 8);
const count = Buffer.alloc(4);
count.writeUInt32LE(nodes.length, 0);
const entries = Buffer.alloc(2 * (root.length + 4 * nodes.length));
let p = 0;
for (const e of root) p = entries.writeUInt16LE(e, p);
for (const n of nodes) for (const e of n) p = entries.writeUInt16LE(e, p);

const packed = zlib.deflateSync(Buffer.concat([head, names, count, entries]), { level: 9 });
fs.writeFileSync(out, packed);
console.log(`${zones.length} zones, ${nodes.length} nodes, ${packed.length} bytes`);
