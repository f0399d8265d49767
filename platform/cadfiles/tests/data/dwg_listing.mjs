// Lists what libredwg-web's own typed database holds of a DWG, for the DWG tests to compare the
// host's reading with: the layer names, the block names (without the layout blocks) and the
// model-space entities counted by type, the units and the extents, one item a line as
// dwg_summary.py writes them.
//
//   node dwg_listing.mjs <folder of node_modules> <drawing.dwg>
//   node dwg_listing.mjs <folder of node_modules> <drawing.dwg> --dxf <out.dxf>
// The second form writes the library's own DXF of the drawing instead (its C writer), one drawing
// per process as the library needs.
import fs from 'node:fs';
import v8 from 'node:v8';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, file, dxfFlag, dxfOut] = process.argv.slice(2);
// As the converter does: the baseline compiler only, or the process waits for an optimising compile.
v8.setFlagsFromString('--liftoff-only');
const pkg = path.join(modules, 'node_modules/@mlightcad/libredwg-web');
const { LibreDwg } = await import(pathToFileURL(path.join(pkg, 'dist/libredwg-web.js')).href);
const lib = await LibreDwg.create(path.join(pkg, 'wasm'));
const bytes = fs.readFileSync(file);
if (dxfFlag === '--dxf') {
  const dxf = lib.dwg_write_dxf(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
  if (!dxf) process.exit(1);
  fs.writeFileSync(dxfOut, dxf);
  process.exit(0);
}
lib.FS.writeFile('in.dwg', new Uint8Array(bytes));
const read = lib.dwg_read_file('in.dwg');
const db = lib.convert(read.data);
const counts = {};
const model = db.tables.BLOCK_RECORD.entries.find((b) => /^\*model_space$/i.test(b.name));
for (const e of model?.entities ?? []) counts[e.type] = (counts[e.type] ?? 0) + 1;
const blocks = db.tables.BLOCK_RECORD.entries.map((b) => b.name).filter((n) => !/^\*(model|paper)_space/i.test(n));
const out = [];
const h = db.header;
out.push(`insunits ${h.INSUNITS ?? 0}`);
for (const k of ['EXTMIN', 'EXTMAX']) out.push(`${k.toLowerCase()} ${h[k]?.x} ${h[k]?.y} ${h[k]?.z}`);
for (const [kind, n] of Object.entries(counts).sort()) out.push(`count ${kind} ${n}`);
for (const name of db.tables.LAYER.entries.map((l) => l.name).sort()) out.push(`layer ${name}`);
for (const name of blocks.sort()) out.push(`block ${name}`);
console.log(out.join('\n'));
