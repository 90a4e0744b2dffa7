#!/usr/bin/env node
// Packs the zone-by-position data the program carries, data/timezones.bin.z,
// from the boundary polygons geo-tz ships (its comprehensive data set, one
// polygon per IANA zone, territorial waters included).
//
//   npm install --prefix build/tzdata geo-tz@8.1.10
//   node --max-old-space-size=8192 tools/tz_pack.js \
//       build/tzdata/node_modules data/timezones.bin.z [--check N]
//
// The tree follows geo-tz's own index: one root cell over the globe (latitude
// ±89.9999, longitude ±179.9999), each cell split at its middle into four. The
// index already says which cells lie wholly inside one zone; every other cell
// is cut further here by clipping the polygons to it, until it holds one zone,
// or until a depth that depends on what the zones there differ in:
//   - zones whose offsets since 1970 differ (read from the system's compiled
//     zone files, footer rule included): depth 17, about 300 m by 150 m at the
//     equator, and depth 19 where the offsets differ by 12 hours or more (the
//     date line), about 75 m by 40 m;
//   - zones with the same offsets since 1970 but other names: depth 15, so no
//     zone vanishes into a neighbour that keeps the same clocks;
//   - a zone beside open sea (the edge of its territorial waters): depth 13.
// A cell left with land and sea takes the land zone (islands never vanish);
// with several zones, the one covering most of it.
//
// Output, deflated with zlib:
//   "TZQ3"                       magic
//   u16 zone count, then each zone name as bytes ending in NUL
//   u32 node count
//   u16 entries, four per node (north-west, north-east, south-west,
//   south-east), nodes in breadth-first order, the root first
// An entry is a zone index, or 0xffff for a node: nodes are numbered in the
// order their entries come, so the n-th 0xffff entry (from 0) is node n + 1
// and needs no number of its own. Zone 0 is "Etc/Unknown", open sea (the
// data's own Etc/UTC, in parts of Antarctica, is a zone like any). All
// numbers are little-endian.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const args = process.argv.slice(2);
const [modules, out] = args;
const checkAt = args.indexOf('--check');
const checkCount = checkAt >= 0 ? Number(args[checkAt + 1]) : 0;
if (!modules || !out) {
  console.error('usage: tz_pack.js <node_modules folder> <output file> [--check N]');
  process.exit(2);
}
const ZONEINFO = process.env.TZDIR || '/usr/share/zoneinfo';
const geoDir = path.join(modules, 'geo-tz');
const index = JSON.parse(fs.readFileSync(path.join(geoDir, 'data/timezones.geojson.index.json'), 'utf8'));
const datFile = path.join(geoDir, 'data/timezones.geojson.geo.dat');
const geobuf = require(path.join(modules, 'geobuf'));
const Pbf = require(path.join(modules, 'pbf'));

const DEPTH_HISTORY = 17, DEPTH_DATE_LINE = 19, DEPTH_NAME = 15, DEPTH_SEA = 13;

// ---- Offsets of a zone since 1970 from its compiled file -------------------
function tzif(zone) {
  const b = fs.readFileSync(path.join(ZONEINFO, zone));
  if (b.toString('latin1', 0, 4) !== 'TZif' || b[4] < 0x32) throw new Error(`${zone}: not a TZif v2+ file`);
  const counts = (at) => [0, 1, 2, 3, 4, 5].map((i) => b.readUInt32BE(at + 20 + 4 * i));
  const skip = (c, tsize) => 44 + c[3] * tsize + c[3] + c[4] * 6 + c[5] + c[2] * (tsize + 4) + c[1] + c[0];
  let at = skip(counts(0), 4);
  const [isut, isstd, leap, timecnt, typecnt, charcnt] = counts(at);
  let p = at + 44;
  const times = [];
  for (let i = 0; i < timecnt; i++) times.push(Number(b.readBigInt64BE(p + 8 * i)));
  p += 8 * timecnt;
  const idx = [...b.subarray(p, p + timecnt)];
  p += timecnt;
  const offs = [];
  for (let i = 0; i < typecnt; i++) offs.push(b.readInt32BE(p + 6 * i));
  p += 6 * typecnt + charcnt + leap * 12 + isstd + isut;
  const footer = b.toString('latin1', p).split('\n')[1] || '';
  return { times, offsets: idx.map((i) => offs[i]), first: offs[0], footer };
}
const historyCache = new Map();
// A key equal for two zones exactly when their offsets agree from 1970 on.
function history(zone) {
  if (historyCache.has(zone)) return historyCache.get(zone);
  const { times, offsets, first, footer } = tzif(zone);
  const start = Date.UTC(1970, 0, 1) / 1000;
  let current = first;
  const changes = [];
  for (let i = 0; i < times.length; i++) {
    if (times[i] <= start) { current = offsets[i]; continue; }
    const last = changes.length ? changes[changes.length - 1][1] : current;
    if (offsets[i] !== last) changes.push([times[i], offsets[i]]);
  }
  // Abbreviations say nothing about the clock: keep the footer's numbers and rules.
  const rule = footer.replace(/<[^>]*>|[A-Za-z]{3,}/g, '_');
  const h = { key: `${current}|${changes.join(';')}|${rule}` };
  historyCache.set(zone, h);
  return h;
}
// Today's offsets (January and July) for the 12-hour test, through Intl.
const offsetNow = new Map();
function todayOffsets(zone) {
  if (!offsetNow.has(zone)) {
    const at = (month) => {
      const d = new Date(Date.UTC(2025, month, 15, 12));
      const parts = new Intl.DateTimeFormat('en', { timeZone: zone, timeZoneName: 'longOffset' }).formatToParts(d);
      const m = parts.find((x) => x.type === 'timeZoneName').value.match(/GMT(?:([+-])(\d\d):(\d\d))?/);
      return m[1] ? (m[1] === '-' ? -1 : 1) * (Number(m[2]) * 60 + Number(m[3])) : 0;
    };
    offsetNow.set(zone, [at(0), at(6)]);
  }
  return offsetNow.get(zone);
}

// ---- Polygons --------------------------------------------------------------
// A ring is a flat Float64Array x0,y0,x1,y1,...; a shape is {zone, rings:[{pts, hole}]}.
function ringArea(p) {
  let a = 0;
  const n = p.length / 2;
  for (let i = 0, j = n - 1; i < n; j = i++) a += (p[2 * j] - p[2 * i]) * (p[2 * j + 1] + p[2 * i + 1]);
  return Math.abs(a) / 2;
}
function clipAxis(p, axis, bound, keepGreater) {
  const n = p.length / 2;
  if (n === 0) return p;
  const outp = [];
  const inside = (i) => (keepGreater ? p[2 * i + axis] >= bound : p[2 * i + axis] <= bound);
  for (let i = 0; i < n; i++) {
    const j = (i + n - 1) % n;
    const ci = inside(i), cj = inside(j);
    if (ci !== cj) {
      const t = (bound - p[2 * j + axis]) / (p[2 * i + axis] - p[2 * j + axis]);
      const x = p[2 * j] + t * (p[2 * i] - p[2 * j]);
      const y = p[2 * j + 1] + t * (p[2 * i + 1] - p[2 * j + 1]);
      if (axis === 0) outp.push(bound, y); else outp.push(x, bound);
    }
    if (ci) outp.push(p[2 * i], p[2 * i + 1]);
  }
  return outp;
}
function bbox(p) {
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (let i = 0; i < p.length; i += 2) {
    if (p[i] < x0) x0 = p[i];
    if (p[i] > x1) x1 = p[i];
    if (p[i + 1] < y0) y0 = p[i + 1];
    if (p[i + 1] > y1) y1 = p[i + 1];
  }
  return [x0, y0, x1, y1];
}
// The ring cut to a box; null when nothing of it is left.
function clipRing(r, c) {
  const [x0, y0, x1, y1] = r.box;
  if (x0 >= c.right || x1 <= c.left || y0 >= c.top || y1 <= c.bottom) return null;
  if (x0 >= c.left && x1 <= c.right && y0 >= c.bottom && y1 <= c.top) return r;
  let p = r.pts;
  p = clipAxis(p, 0, c.left, true);
  p = clipAxis(p, 0, c.right, false);
  p = clipAxis(p, 1, c.bottom, true);
  p = clipAxis(p, 1, c.top, false);
  if (p.length < 6) return null;
  const pts = Float64Array.from(p);
  const area = ringArea(pts);
  if (area === 0) return null;
  return { pts, hole: r.hole, box: bbox(pts), area };
}
function clipShape(s, c) {
  const rings = [];
  let area = 0;
  for (const r of s.rings) {
    const k = clipRing(r, c);
    if (!k) continue;
    rings.push(k);
    area += k.hole ? -k.area : k.area;
  }
  if (area <= 0) return null;
  return { zone: s.zone, rings, area };
}
function shapesOf(features) {
  const shapes = [];
  for (const f of features) {
    const g = f.geometry;
    const polys = g.type === 'Polygon' ? [g.coordinates] : g.type === 'MultiPolygon' ? g.coordinates : [];
    const rings = [];
    for (const poly of polys)
      poly.forEach((ring, i) => {
        const pts = Float64Array.from(ring.flat());
        rings.push({ pts, hole: i > 0, box: bbox(pts), area: ringArea(pts) });
      });
    shapes.push({ zone: f.properties.tzid, rings });
  }
  return shapes;
}

// ---- The tree --------------------------------------------------------------
const zones = ['Etc/Unknown'];
const zoneIndex = new Map([['Etc/Unknown', 0]]);
const zoneId = (z) => {
  if (!zoneIndex.has(z)) { zoneIndex.set(z, zones.length); zones.push(z); }
  return zoneIndex.get(z);
};
const SEA = 0;
const quarter = (c, k) => {
  const midLat = (c.top + c.bottom) / 2, midLon = (c.left + c.right) / 2;
  if (k === 0) return { top: c.top, bottom: midLat, left: c.left, right: midLon };
  if (k === 1) return { top: c.top, bottom: midLat, left: midLon, right: c.right };
  if (k === 2) return { top: midLat, bottom: c.bottom, left: c.left, right: midLon };
  return { top: midLat, bottom: c.bottom, left: midLon, right: c.right };
};
const collapse = (kids) => (kids.every((k) => k === kids[0] && typeof k === 'number') ? kids[0] : kids);

// How deep a cell holding these zones (and maybe sea) must be cut.
function depthFor(names, sea) {
  let need = sea ? DEPTH_SEA : 0;
  if (names.length < 2) return need;
  need = Math.max(need, DEPTH_NAME);
  const keys = new Set(names.map((z) => history(z).key));
  if (keys.size < 2) return need;
  need = Math.max(need, DEPTH_HISTORY);
  let lo = Infinity, hi = -Infinity;
  for (const z of names) for (const o of todayOffsets(z)) { lo = Math.min(lo, o); hi = Math.max(hi, o); }
  if (hi - lo >= 12 * 60) need = DEPTH_DATE_LINE;
  return need;
}

let cut = 0;
function refine(shapes, c, depth) {
  const cellArea = (c.right - c.left) * (c.top - c.bottom);
  const parts = [];
  for (const s of shapes) {
    const k = clipShape(s, c);
    if (k) parts.push(k);
  }
  if (parts.length === 0) return SEA;
  const byZone = new Map();
  let covered = 0;
  for (const p of parts) {
    byZone.set(p.zone, (byZone.get(p.zone) || 0) + p.area);
    covered += p.area;
    if (p.area >= cellArea * (1 - 1e-12)) return zoneId(p.zone);
  }
  const names = [...byZone.keys()];
  const sea = covered < cellArea * (1 - 1e-9);
  if (depth < depthFor(names, sea)) {
    cut++;
    return collapse([0, 1, 2, 3].map((k) => refine(parts, quarter(c, k), depth + 1)));
  }
  let best = names[0];
  for (const z of names) if (byZone.get(z) > byZone.get(best)) best = z;
  return zoneId(best);
}

const fd = fs.openSync(datFile, 'r');
function features(pos, len) {
  const buf = Buffer.alloc(len);
  fs.readSync(fd, buf, 0, len, pos);
  return geobuf.decode(new Pbf(buf)).features;
}
let cells = 0;
function walk(node, c, depth) {
  if (node === undefined) return SEA;
  if (Array.isArray(node)) return zoneId(index.timezones[node[0]]);
  if (node.pos >= 0 && node.len) {
    if (++cells % 1000 === 0) console.error(`${cells} cells, ${cut} cuts`);
    return refine(shapesOf(features(node.pos, node.len)), c, depth);
  }
  return collapse(['b', 'a', 'c', 'd'].map((k, i) => walk(node[k], quarter(c, i), depth + 1)));
}
// geo-tz names its quarters a (north-east), b (north-west), c (south-west), d (south-east).
const world = { top: 89.9999, bottom: -89.9999, left: -179.9999, right: 179.9999 };
const tree = walk(index.lookup, world, 0);

// Number nodes breadth-first so children follow their parents.
const LEAF = 0x80000000;
const nodes = [];
const order = [];
const entryOf = (t) => {
  if (typeof t === 'number') return (LEAF | t) >>> 0;
  nodes.push(t);
  return nodes.length - 1;
};
if (typeof tree === 'number') nodes.push([tree, tree, tree, tree]); else nodes.push(tree);
for (let i = 0; i < nodes.length; i++) for (const c of nodes[i]) order.push(entryOf(c));

const names = Buffer.concat(zones.map((z) => Buffer.from(z + '\0', 'utf8')));
const head = Buffer.alloc(6);
head.write('TZQ3', 0, 'latin1');
head.writeUInt16LE(zones.length, 4);
const count = Buffer.alloc(4);
count.writeUInt32LE(nodes.length, 0);
const entries = Buffer.alloc(2 * order.length);
order.forEach((e, i) => entries.writeUInt16LE(e >= LEAF ? e - LEAF : 0xffff, 2 * i));
const raw = Buffer.concat([head, names, count, entries]);
const packed = zlib.deflateSync(raw, { level: 9 });
fs.writeFileSync(out, packed);
console.log(`${zones.length - 1} zones, ${nodes.length} nodes, ${raw.length} bytes inflated, ${packed.length} bytes packed`);
const missing = index.timezones.filter((z) => !zoneIndex.has(z));
if (missing.length) console.log(`zones of the boundary data never returned: ${missing.join(' ')}`);

// ---- Agreement with the polygons on random land positions -----------------
if (checkCount > 0) {
  const geo = require(path.join(geoDir, 'dist/find-all.js'));
  geo.preCache();
  const find = (lat, lon) => {
    let c = { ...world };
    lat = Math.max(-89.9999, Math.min(89.9999, lat));
    lon = Math.max(-179.9999, Math.min(179.9999, lon));
    let node = 0;
    for (;;) {
      const midLat = (c.top + c.bottom) / 2, midLon = (c.left + c.right) / 2;
      const north = lat >= midLat, east = lon >= midLon;
      const e = order[4 * node + (north ? 0 : 2) + (east ? 1 : 0)];
      if (north) c.bottom = midLat; else c.top = midLat;
      if (east) c.left = midLon; else c.right = midLon;
      if (e >= LEAF) return zones[e - LEAF];
      node = e;
    }
  };
  let land = 0, same = 0, clocks = 0, seaWrong = 0;
  const misses = [];
  let seed = 12345;
  const rand = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 4294967296);
  while (land < checkCount) {
    const lon = rand() * 360 - 180;
    const lat = (Math.asin(2 * rand() - 1) * 180) / Math.PI;
    const want = geo.find(lat, lon);
    if (want[0].startsWith('Etc/GMT')) continue;  // geo-tz's answer at sea
    land++;
    const got = find(lat, lon);
    if (want.includes(got)) { same++; continue; }
    if (got === 'Etc/Unknown') seaWrong++;
    else if (want.some((w) => history(w).key === history(got).key)) clocks++;
    if (misses.length < 40) misses.push(`${lat.toFixed(5)},${lon.toFixed(5)} ${want[0]} -> ${got}`);
  }
  console.log(`check: ${land} land positions, ${same} same zone (${(100 * same / land).toFixed(4)} %), ` +
    `${clocks} another zone with the same clocks since 1970, ${seaWrong} taken for sea`);
  for (const m of misses) console.log(`  ${m}`);
}
