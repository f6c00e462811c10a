#!/usr/bin/env node
// Writes data/WORLDS.DAT, the world outline the map images are drawn from,
// from Natural Earth 1:50m as packaged in world-atlas (countries-50m.json).
//
// Record: int16 LE code, latitude minutes, longitude minutes. Code 1000 starts
// a coastline polyline in pen entry 1 (yellow), 2000 a country border in pen
// entry 2 (light grey), 0 continues the polyline.
//
// The reader's drawing rules shape the file:
//  - a polyline is cut after 999 points without joining the cut, so long
//    coasts are split into pieces that start again (pen code) at the last
//    point of the piece before;
//  - jumps of more than 20 degrees break a polyline and longitude jumps are
//    only joined across the map edge when the earlier point lies within 10
//    degrees of it, so no segment may be longer than a few degrees;
//  - the ocean fill is bounded by yellow only, so the borders come first and
//    the coasts are drawn over them (a grey pixel on a coast would let the
//    fill into the land). The pen code of the very first record is ignored,
//    so the file opens with one lone coastline point.
//
// After writing, the generator draws the file the way the program does, for
// both screen sizes and many map centres, runs the ocean fill from its seed
// points and fails if a seed lies on land, if the fill reaches inland, or if
// a sizeable sea stays unfilled.
'use strict';
const fs = require('fs');
const path = require('path');
const topo = require('topojson-client');
const atlas = require('world-atlas/countries-50m.json');

const OUT = path.join(__dirname, '..', '..', 'data', 'WORLDS.DAT');
const MAX_STEP = 4;          // degrees; longest segment written
const MAX_PIECE = 990;       // points per polyline, below the reader's 999
const PEN_COAST = 1000;
const PEN_BORDER = 2000;

// Ocean fill seed points of the program (absolute longitude, latitude).
const SEEDS = [
  [6, 0], [45, -5], [60, 0], [75, 0], [90, 0], [105, -15], [120, -15], [135, 15], [150, 0],
  [180, 88], [90, 88], [0, 88], [-90, 88], [-180, 88], [165, 0], [180, 0], [-165, 0],
  [-150, 0], [-135, 0], [-120, 0], [-105, 0], [-90, 0], [-45, 5], [-30, 0], [-15, 0],
  [58, -5], [-124, 34], [-70, 32], [5, 40], [51, 40], [31, 43], [50, 28], [59, 24],
  [37, 23], [40, 18], [138, 40], [133, 36], [-4, 54], [-90, 60], [20, 58], [20, 62.5],
  [7, 55], [-90, 23],
];

function fail(msg) {
  console.error('make_worlds: ' + msg);
  process.exit(1);
}

const onEdge = (p) => Math.abs(p[0]) >= 180 - 1e-9;
const atPole = (p) => Math.abs(p[1]) >= 89.99;
const wrapDelta = (d) => (d > 180 ? d - 360 : d < -180 ? d + 360 : d);

// Splits a ring or line into polylines without the artificial cuts of the
// source: segments along the antimeridian and along the poles.
function realPieces(points) {
  const pieces = [];
  let cur = [];
  for (let i = 0; i < points.length; i++) {
    const p = points[i];
    if (cur.length) {
      const q = cur[cur.length - 1];
      if ((onEdge(p) && onEdge(q)) || (atPole(p) && atPole(q))) {
        if (cur.length > 1) pieces.push(cur);
        cur = [];
      }
    }
    if (atPole(p)) continue;
    cur.push(p);
  }
  if (cur.length > 1) pieces.push(cur);
  return pieces;
}

// Inserts points so that no segment is longer than MAX_STEP in either axis
// (longitude measured the short way round).
function densify(line) {
  const out = [line[0]];
  for (let i = 1; i < line.length; i++) {
    const a = line[i - 1], b = line[i];
    const dlon = wrapDelta(b[0] - a[0]), dlat = b[1] - a[1];
    const n = Math.ceil(Math.max(Math.abs(dlon), Math.abs(dlat)) / MAX_STEP);
    for (let k = 1; k < n; k++) {
      let lon = a[0] + (dlon * k) / n;
      if (lon > 180) lon -= 360;
      if (lon < -180) lon += 360;
      out.push([lon, a[1] + (dlat * k) / n]);
    }
    out.push(b);
  }
  return out;
}

const toMinutes = (p) => [Math.round(p[1] * 60), Math.round(p[0] * 60)];

function emit(records, line, pen) {
  const pts = [];
  for (const p of densify(line)) {
    const m = toMinutes(p);
    const last = pts[pts.length - 1];
    if (!last || last[0] !== m[0] || last[1] !== m[1]) pts.push(m);
  }
  if (pts.length < 2) return;
  for (let start = 0; start < pts.length - 1; start += MAX_PIECE - 1) {
    const piece = pts.slice(start, start + MAX_PIECE);
    piece.forEach((m, i) => records.push([i === 0 ? pen : 0, m[0], m[1]]));
  }
}

// ---- source ----
const land = topo.feature(atlas, atlas.objects.land);
const landRings = [];
for (const f of land.features) {
  const g = f.geometry;
  const polys = g.type === 'MultiPolygon' ? g.coordinates : [g.coordinates];
  for (const poly of polys) for (const ring of poly) landRings.push(ring);
}
const borders = topo.mesh(atlas, atlas.objects.countries, (a, b) => a !== b).coordinates;

// Islands smaller than a pixel of the map would only be dots, and between
// them the fill could not pass through narrow seas; they are left out.
const extent = (ring) => {
  const lons = ring.map((p) => p[0]), lats = ring.map((p) => p[1]);
  return Math.max(Math.max(...lons) - Math.min(...lons), Math.max(...lats) - Math.min(...lats));
};
const MIN_EXTENT = 0.5;
const coastLines = [];
let smallIslands = 0;
for (const ring of landRings) {
  if (extent(ring) < MIN_EXTENT) { smallIslands++; continue; }
  coastLines.push(...realPieces(ring));
}
const borderLines = [];
for (const line of borders) borderLines.push(...realPieces(line));

const records = [];
const first = toMinutes(coastLines[0][0]);
records.push([PEN_COAST, first[0], first[1]]);
for (const l of borderLines) emit(records, l, PEN_BORDER);
for (const l of coastLines) emit(records, l, PEN_COAST);

const buf = Buffer.alloc(records.length * 6);
records.forEach((r, i) => {
  buf.writeInt16LE(r[0], i * 6);
  buf.writeInt16LE(r[1], i * 6 + 2);
  buf.writeInt16LE(r[2], i * 6 + 4);
});

// ---- land test on the source polygons ----
// Rings are unwrapped to run on without jumps at the antimeridian; a ring that
// runs round a pole (Antarctica) is closed over it. A point is on land when
// the crossings left of it and of its copies 360 degrees away are odd.
const planarRings = landRings
  .filter((r) => !r.every(atPole))
  .map((ring) => {
    const out = [ring[0].slice()];
    for (let i = 1; i < ring.length; i++) {
      const prev = out[out.length - 1];
      out.push([prev[0] + wrapDelta(ring[i][0] - ring[i - 1][0]), ring[i][1]]);
    }
    const last = out[out.length - 1];
    if (Math.abs(last[0] - out[0][0]) > 359) {
      const poleLat = out.reduce((s, p) => s + p[1], 0) < 0 ? -90 : 90;
      out.push([last[0], poleLat], [out[0][0], poleLat]);
    }
    return out;
  });

// Longitudes where the land outlines cross latitude `lat`, sorted.
function crossings(lat) {
  const xs = [];
  for (const r of planarRings) {
    for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
      const a = r[j], b = r[i];
      if ((a[1] > lat) !== (b[1] > lat)) xs.push(a[0] + ((lat - a[1]) * (b[0] - a[0])) / (b[1] - a[1]));
    }
  }
  return xs.sort((u, v) => u - v);
}
function countBelow(xs, lon) {
  let lo = 0, hi = xs.length;
  while (lo < hi) { const mid = (lo + hi) >> 1; if (xs[mid] < lon) lo = mid + 1; else hi = mid; }
  return lo;
}
const inLand = (xs, lon) =>
  (countBelow(xs, lon - 360) + countBelow(xs, lon) + countBelow(xs, lon + 360)) % 2 === 1;

for (const [lon, lat] of SEEDS) {
  if (inLand(crossings(lat), lon)) fail(`seed point ${lon}, ${lat} lies on land`);
}

// ---- the program's drawing, simulated ----
const MODES = { VGA: { ymax: 479, vtop: 79, vbot: 459 }, EGA: { ymax: 349, vtop: 49, vbot: 329 } };
const W = 640, YELLOW = 14, BLUE = 1;
const PEN_COLOURS = [0, 14, 7, 0, 7, 14, 10, 11];

function simulate(mode, centre) {
  const m = MODES[mode];
  const H = m.ymax + 1;
  const px = new Uint8Array(W * H);
  const mapLon = (lon) => { let x = lon - centre; if (x > 180) x -= 360; else if (x < -180) x += 360; return x; };
  const toPx = (x) => Math.round(1 + ((x + 180) * 634) / 360);
  const toPy = (y) => Math.round(m.vbot - ((y + 90) * (m.vbot - m.vtop)) / 180);
  const plot = (x, y, c) => { if (x >= 1 && x <= 635 && y >= m.vtop && y <= m.vbot) px[y * W + x] = c; };
  function line(x0, y0, x1, y1, c) {
    const dx = Math.abs(x1 - x0), dy = -Math.abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    let err = dx + dy;
    for (;;) {
      plot(x0, y0, c);
      if (x0 === x1 && y0 === y1) break;
      const e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  const drawPoly = (poly, c) => {
    for (let i = 1; i < poly.length; i++) {
      const [xa, ya] = poly[i - 1], [xb, yb] = poly[i];
      if (Math.abs(xb - xa) > 108 || Math.abs(yb - ya) > 54) continue;
      line(toPx(xa), toPy(ya), toPx(xb), toPy(yb), c);
    }
  };
  // frame in building mode: the viewport border
  line(1, m.vtop, 635, m.vtop, YELLOW); line(1, m.vbot, 635, m.vbot, YELLOW);
  line(1, m.vtop, 1, m.vbot, YELLOW); line(635, m.vtop, 635, m.vbot, YELLOW);
  let poly = [], pen = 1;
  records.forEach(([code, latm, lonm], i) => {
    const y = latm / 60, x = mapLon(lonm / 60);
    if (code >= 1000 && i > 0) {
      drawPoly(poly, PEN_COLOURS[pen]); poly = []; pen = Math.floor(code / 1000) % 8;
    } else if (poly.length) {
      const [pxv, pyv] = poly[poly.length - 1];
      if (poly.length >= 999 || Math.abs(y - pyv) > 20 || (Math.abs(x - pxv) > 20 && Math.abs(pxv) < 170)) {
        drawPoly(poly, PEN_COLOURS[pen]); poly = [];
      } else if (Math.abs(x - pxv) > 20) {
        const s = Math.sign(pxv);
        poly.push([s * 181, y]); drawPoly(poly, PEN_COLOURS[pen]); poly = [[-s * 181, y]];
      }
    }
    poly.push([x, y]);
  });
  drawPoly(poly, PEN_COLOURS[pen]);
  // ocean fill
  const bx0 = toPx(-179.5), bx1 = toPx(179.5), by0 = toPy(89.5), by1 = toPy(-89.5);
  line(bx0, by0, bx1, by0, YELLOW); line(bx0, by1, bx1, by1, YELLOW);
  line(bx0, by0, bx0, by1, YELLOW); line(bx1, by0, bx1, by1, YELLOW);
  const lim = 180 - 634 / 360;
  const stack = [];
  const seedPixels = [];
  for (const [lon, lat] of SEEDS) {
    const x = Math.max(-lim, Math.min(lim, mapLon(lon)));
    const sx = toPx(x), sy = toPy(lat);
    seedPixels.push([sx, sy, lon, lat]);
    if (px[sy * W + sx] === YELLOW || px[sy * W + sx] === BLUE) continue;
    stack.push(sy * W + sx);
    while (stack.length) {
      const k = stack.pop();
      if (px[k] === YELLOW || px[k] === BLUE) continue;
      px[k] = BLUE;
      const x0 = k % W, y0 = (k / W) | 0;
      if (x0 > 0) stack.push(k - 1);
      if (x0 < W - 1) stack.push(k + 1);
      if (y0 > 0) stack.push(k - W);
      if (y0 < H - 1) stack.push(k + W);
    }
  }
  return { px, H, m, toPx, toPy, seedPixels };
}

// Land mask of the picture: 1 land, 0 water, for pixel centres inside the box.
function landMask(sim, centre) {
  const { H, m } = sim;
  const mask = new Int8Array(W * H).fill(-1);
  for (let y = m.vtop + 2; y <= m.vbot - 2; y++) {
    const lat = (m.vbot - y) * 180 / (m.vbot - m.vtop) - 90;
    const xs = crossings(lat);
    for (let x = 3; x <= 633; x++) {
      let lon = (x - 1) * 360 / 634 - 180 + centre;
      if (lon > 180) lon -= 360; else if (lon < -180) lon += 360;
      mask[y * W + x] = inLand(xs, lon) ? 1 : 0;
    }
  }
  return mask;
}

let worstUnfilled = 0, pockets = 0;
const UNFILLED_LIMIT = 600;
const problems = [];
for (const mode of ['VGA', 'EGA']) {
  for (let centre = -180; centre < 180; centre += 22.5) {
    for (const c of [centre, centre + 0.4]) {
      const sim = simulate(mode, c);
      const mask = landMask(sim, c);
      const { px } = sim;
      // "deep" pixels: the pixel and its four neighbours agree, away from the coast
      const deep = (k, v) => mask[k] === v && mask[k - 1] === v && mask[k + 1] === v && mask[k - W] === v && mask[k + W] === v;
      let leaked = 0;
      const unfilled = new Uint8Array(W * sim.H);
      for (let k = 0; k < px.length; k++) {
        if (mask[k] < 0) continue;
        if (px[k] === BLUE && deep(k, 1)) leaked++;
        if (px[k] !== BLUE && px[k] !== YELLOW && deep(k, 0)) unfilled[k] = 1;
      }
      // DUMP=<centre> writes that VGA picture to /tmp/worlds.ppm: red land the fill
      // reached, green sea it missed.
      if (process.env.DUMP && mode === 'VGA' && c === Number(process.env.DUMP)) {
        const pal = { 0: [0, 0, 0], 1: [0, 0, 170], 14: [255, 255, 85], 7: [170, 170, 170] };
        const img = Buffer.alloc(W * sim.H * 3);
        for (let k = 0; k < px.length; k++) {
          let col = pal[px[k]] || [255, 0, 255];
          if (px[k] === BLUE && mask[k] === 1 && deep(k, 1)) col = [255, 0, 0];
          if (px[k] !== BLUE && px[k] !== YELLOW && mask[k] === 0 && deep(k, 0)) col = [0, 255, 0];
          img.set(col, k * 3);
        }
        fs.writeFileSync('/tmp/worlds.ppm', Buffer.concat([Buffer.from(`P6 ${W} ${sim.H} 255\n`), img]));
      }
      if (leaked) problems.push(`${mode} centre ${c}: ocean fill reaches ${leaked} land pixels`);
      // unfilled sea pockets, by 4-connected region
      for (let k = 0; k < unfilled.length; k++) {
        if (!unfilled[k]) continue;
        let n = 0, sx = 0, sy = 0;
        const st = [k]; unfilled[k] = 0;
        while (st.length) {
          const q = st.pop(); n++; sx += q % W; sy += (q / W) | 0;
          for (const r of [q - 1, q + 1, q - W, q + W]) if (unfilled[r]) { unfilled[r] = 0; st.push(r); }
        }
        worstUnfilled = Math.max(worstUnfilled, n);
        // Seas that the map edge cuts off from their seed (the Gulf of
        // Thailand when the edge runs through the South China Sea) stay
        // black for some centres: a few hundred pixels. A whole sea without
        // its seed is far larger.
        if (n > UNFILLED_LIMIT) problems.push(`${mode} centre ${c}: unfilled sea of ${n} pixels near pixel ${Math.round(sx / n)},${Math.round(sy / n)}`);
        else if (n > 150) pockets++;
      }
    }
  }
}
if (problems.length) fail('the ocean fill goes wrong:\n  ' + problems.join('\n  '));

fs.writeFileSync(OUT, buf);
console.log(`make_worlds: ${records.length} records (${buf.length} bytes) to ${OUT}; ` +
  `${smallIslands} islands under ${MIN_EXTENT} degrees left out; ` +
  `largest unfilled sea pocket ${worstUnfilled} pixels, ${pockets} pockets over 150 pixels in ${2 * 2 * 16} pictures`);
