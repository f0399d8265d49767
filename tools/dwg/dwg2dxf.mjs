// Reads one DWG drawing with libredwg-web and writes it as an ASCII DXF file that the DXF reader
// of platform/cadfiles takes: the header values the drawing model keeps (version, code page,
// extents, limits, units), the tables, every block with its entities, the entities of the model
// and of the paper layouts, and the layout objects.
//
//   node dwg2dxf.mjs <drawing.dwg> <out.dxf>
//
// Exit status 0: the DXF was written (through a temporary file, renamed into place); standard
// error then holds one "warning: " line per thing left out. Any other status: nothing was
// written and standard error says why, in one line. One drawing per process: after a failed read
// the library's state is not to be trusted.

import fs from 'node:fs';
import v8 from 'node:v8';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// The reader's WebAssembly is run by V8's baseline compiler only: an optimising compile of its
// hot functions starts in the background and the process waits for it when it ends, which for
// one drawing costs more (half a second) than the faster code gains.
v8.setFlagsFromString('--liftoff-only');

// Versions read: R14 to R2018. The DXF keeps the drawing's own version.
const VERSIONS = {
  AC1014: 'R14',
  AC1015: 'R2000',
  AC1018: 'R2004',
  AC1021: 'R2007',
  AC1024: 'R2010',
  AC1027: 'R2013',
  AC1032: 'R2018',
};
const OLDER = { AC1012: 'R13', AC1009: 'R11/R12', AC1006: 'R10', AC1004: 'R9', AC1003: 'R2.6', AC1002: 'R2.5' };

// libredwg's error bits from which a read is not to be used (classes, sections or pages missing,
// an invalid file, out of memory...).
const DWG_ERR_CRITICAL = 128;

class Refusal extends Error {}

function fail(message) {
  throw new Refusal(message);
}

// ---- values as DXF text ----

let utf8Texts = false;  // R2007 and later hold UTF-8; older versions get \U+XXXX escapes

function num(v) {
  if (typeof v !== 'number' || !Number.isFinite(v)) return '0';
  return String(v);  // the shortest text that reads back as the same double
}

function text(s) {
  s = s == null ? '' : String(s);
  let out = '';
  for (let i = 0; i < s.length; ++i) {
    const c = s.charCodeAt(i);
    const ch = s[i];
    if (c < 0x20) {
      out += '^' + String.fromCharCode(c + 64);
    } else if (ch === '^' && i + 1 < s.length && (s[i + 1] === ' ' || (s[i + 1] >= '@' && s[i + 1] <= '_'))) {
      out += '^ ';
    } else if (!utf8Texts && ch === '\\' && /^\\U\+[0-9A-Fa-f]{4}/.test(s.slice(i, i + 7))) {
      out += '\\U+005C';  // a literal "\U+" must not read as an escape
    } else if (!utf8Texts && c >= 0x80) {
      out += '\\U+' + c.toString(16).toUpperCase().padStart(4, '0');  // surrogates pair up as two
    } else {
      out += ch;
    }
  }
  return out;
}

function int16(v) {
  const n = Math.trunc(Number(v) || 0);
  return n >= -32768 && n <= 32767 ? n : 0;
}

function int32(v) {
  const n = Math.trunc(Number(v) || 0);
  return n >= -2147483648 && n <= 2147483647 ? n : 0;
}

const DEG = 180 / Math.PI;
const deg = (radians) => (Number(radians) || 0) * DEG;

// ---- the output ----

class Out {
  constructor() {
    this.lines = [];
  }
  pair(code, value) {
    this.lines.push(String(code), String(value));
  }
  str(code, s) {
    this.pair(code, text(s));
  }
  real(code, v) {
    this.pair(code, num(v));
  }
  i16(code, v) {
    this.pair(code, int16(v));
  }
  i32(code, v) {
    this.pair(code, int32(v));
  }
  point(code, p, withZ = true) {
    p = p || {};
    this.real(code, p.x);
    this.real(code + 10, p.y);
    if (withZ) this.real(code + 20, p.z);
  }
  // Extrusion only where it differs from the default; a zero vector means the default.
  normal(code, n) {
    if (!n) return;
    const { x = 0, y = 0, z = 0 } = n;
    if ((x === 0 && y === 0) || (x === 0 && y === 0 && z === 0)) return;
    this.point(code, n);
  }
  // A long text in chunks of 250 characters: leading ones in group 3, the last in group 1.
  longText(s) {
    const t = text(s);
    let i = 0;
    for (; t.length - i > 250; i += 250) this.pair(3, t.slice(i, i + 250));
    this.pair(1, t.slice(i));
  }
}

// ---- handles ----

class Handles {
  constructor() {
    this.used = new Set();
    this.next = 1n;
  }
  note(h) {
    const v = parse(h);
    if (v > 0n) {
      this.used.add(v);
      if (v >= this.next) this.next = v + 1n;
    }
  }
  fresh() {
    const v = this.next++;
    this.used.add(v);
    return v.toString(16).toUpperCase();
  }
  // The object's own handle when it has one not given out yet, else a new one.
  claim(h, taken) {
    const v = parse(h);
    if (v > 0n && !taken.has(v)) {
      taken.add(v);
      return v.toString(16).toUpperCase();
    }
    const f = this.fresh();
    taken.add(parse(f));
    return f;
  }
}

function parse(h) {
  if (typeof h === 'number') return h > 0 ? BigInt(Math.trunc(h)) : 0n;
  if (typeof h !== 'string' || !/^[0-9A-Fa-f]{1,16}$/.test(h)) return 0n;
  return BigInt('0x' + h);
}

// ---- colours and line weights ----

// The DWG stores a line weight as an index; DXF as hundredths of a millimetre or -1/-2/-3.
const LINE_WEIGHTS = [0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211];
function lineWeight(index) {
  if (index === 29) return -1;  // by layer
  if (index === 30) return -2;  // by block
  if (index === 31) return -3;  // default
  return LINE_WEIGHTS[index] ?? -1;
}

// ---- the writer ----

class Writer {
  constructor(db, dwgVersion, codepage, raw = { fields: new Map(), vertices: new Map(), kinds: new Map() }) {
    this.db = db;
    this.raw = raw;
    this.dwgVersion = dwgVersion;
    // R14 has nothing that R2000 lacks, and R2000 is the oldest DXF the readers take in full.
    this.version = dwgVersion === 'AC1014' ? 'AC1015' : dwgVersion;
    this.codepage = codepage;
    this.out = new Out();
    this.handles = new Handles();
    this.taken = new Set();
    this.leftOut = new Map();  // entity type -> count
    this.entitiesWritten = 0;
    this.blockRecords = db.tables.BLOCK_RECORD?.entries ?? [];
    // R14 spells the layout blocks in capitals; DXF readers look for "*Model_Space".
    for (const b of this.blockRecords) {
      const m = /^\*(MODEL|PAPER)_SPACE(.*)$/i.exec(b.name ?? '');
      if (m) b.name = (m[1].toUpperCase() === 'MODEL' ? '*Model_Space' : '*Paper_Space') + m[2];
    }
    for (const t of Object.values(db.tables)) for (const e of t.entries ?? []) this.handles.note(e.handle);
    for (const list of Object.values(db.objects ?? {})) for (const o of list ?? []) this.handles.note(o.handle);
    for (const b of this.blockRecords) this.noteEntities(b.entities ?? []);
    this.noteEntities(db.entities ?? []);
  }

  noteEntities(list) {
    for (const e of list) {
      this.handles.note(e.handle);
      for (const a of e.attribs ?? []) this.handles.note(a.handle);
    }
  }

  // The kinds the DWG holds more of than the typed database gives.
  noteUnread() {
    const typed = new Map();
    const count = (list) => {
      for (const e of list) {
        if (e.type === 'ATTRIB') continue;
        typed.set(e.type, (typed.get(e.type) ?? 0) + 1);
      }
    };
    for (const b of this.blockRecords) count(b.entities ?? []);
    for (const [kind, n] of this.raw.kinds) {
      const missing = n - (typed.get(kind) ?? 0);
      if (missing > 0) this.leftOut.set(kind, (this.leftOut.get(kind) ?? 0) + missing);
    }
  }

  leave(type) {
    this.leftOut.set(type, (this.leftOut.get(type) ?? 0) + 1);
  }

  write() {
    // Handles of the records this writer makes are fixed first, so the header can name the seed.
    this.planTables();
    this.planObjects();
    const body = new Out();
    const head = this.out;
    this.out = body;
    this.tables();
    this.blocks();
    this.entities();
    this.objects();
    this.out.pair(0, 'EOF');
    this.noteUnread();
    this.out = head;
    this.header();
    return head.lines.concat(body.lines);
  }

  // -- header --

  header() {
    const h = this.db.header ?? {};
    const o = this.out;
    const v = (name, fn) => {
      o.pair(9, '$' + name);
      fn();
    };
    o.pair(0, 'SECTION');
    o.pair(2, 'HEADER');
    v('ACADVER', () => o.pair(1, this.version));
    v('DWGCODEPAGE', () => o.pair(3, this.codepage));
    v('INSBASE', () => o.point(10, h.INSBASE));
    v('EXTMIN', () => o.point(10, h.EXTMIN));
    v('EXTMAX', () => o.point(10, h.EXTMAX));
    v('LIMMIN', () => o.point(10, h.LIMMIN, false));
    v('LIMMAX', () => o.point(10, h.LIMMAX, false));
    const reals = { LTSCALE: 40, TEXTSIZE: 40, PDSIZE: 40, ANGBASE: 50, DIMSCALE: 40, DIMASZ: 40, DIMTXT: 40 };
    const ints = {
      INSUNITS: 70, MEASUREMENT: 70, LUNITS: 70, LUPREC: 70, AUNITS: 70, AUPREC: 70, ANGDIR: 70,
      PDMODE: 70, ATTMODE: 70, FILLMODE: 70, MIRRTEXT: 70, ORTHOMODE: 70, TILEMODE: 70,
    };
    for (const [name, code] of Object.entries(reals))
      if (typeof h[name] === 'number') v(name, () => o.real(code, name === 'ANGBASE' ? deg(h[name]) : h[name]));
    for (const [name, code] of Object.entries(ints))
      if (typeof h[name] === 'number') v(name, () => o.i16(code, h[name]));
    const names = { CLAYER: 8, TEXTSTYLE: 7, CELTYPE: 6, DIMSTYLE: 2 };
    for (const [name, code] of Object.entries(names))
      if (typeof h[name] === 'string' && h[name] !== '') v(name, () => o.str(code, h[name]));
    v('HANDSEED', () => o.pair(5, this.handles.next.toString(16).toUpperCase()));
    o.pair(0, 'ENDSEC');
  }

  // -- tables --

  planTables() {
    const kinds = ['VPORT', 'LTYPE', 'LAYER', 'STYLE', 'VIEW', 'UCS', 'APPID', 'DIMSTYLE', 'BLOCK_RECORD'];
    this.tablePlan = kinds.map((kind) => {
      const entries = this.db.tables[kind]?.entries ?? [];
      const owner = entries.find((e) => parse(e.ownerHandle) > 0n)?.ownerHandle;
      const handle = this.handles.claim(owner, this.taken);
      const records = entries.map((e) => ({ e, handle: this.handles.claim(e.handle, this.taken) }));
      return { kind, handle, records };
    });
    this.recordHandle = new Map();  // block record name -> handle
    for (const r of this.tablePlan.find((t) => t.kind === 'BLOCK_RECORD').records) this.recordHandle.set(r.e.name, r.handle);
    for (const name of ['*Model_Space', '*Paper_Space'])
      if (!this.recordHandle.has(name)) {
        const handle = this.handles.fresh();
        this.tablePlan.find((t) => t.kind === 'BLOCK_RECORD').records.push({ e: { name, flags: 0 }, handle });
        this.recordHandle.set(name, handle);
      }
    this.ownerOf = new Map();  // DWG block record handle -> our handle
    for (const r of this.tablePlan.find((t) => t.kind === 'BLOCK_RECORD').records)
      if (r.e.handle) this.ownerOf.set(String(r.e.handle).toUpperCase(), r.handle);
  }

  tables() {
    const o = this.out;
    o.pair(0, 'SECTION');
    o.pair(2, 'TABLES');
    for (const t of this.tablePlan) {
      o.pair(0, 'TABLE');
      o.pair(2, t.kind);
      o.pair(5, t.handle);
      o.pair(330, 0);
      o.pair(100, 'AcDbSymbolTable');
      o.i16(70, t.records.length);
      if (t.kind === 'DIMSTYLE') o.pair(100, 'AcDbDimStyleTable');
      for (const r of t.records) this.tableRecord(t, r);
      o.pair(0, 'ENDTAB');
    }
    o.pair(0, 'ENDSEC');
  }

  tableRecord(t, { e, handle }) {
    const o = this.out;
    const kind = t.kind;
    o.pair(0, kind);
    o.pair(kind === 'DIMSTYLE' ? 105 : 5, handle);
    o.pair(330, t.handle);
    o.pair(100, 'AcDbSymbolTableRecord');
    o.pair(100, RECORD_CLASS[kind]);
    o.str(2, e.name);
    switch (kind) {
      case 'VPORT':
        o.i16(70, 0);
        o.point(10, e.lowerLeftCorner ?? { x: 0, y: 0 }, false);
        o.point(11, e.upperRightCorner ?? { x: 1, y: 1 }, false);
        o.point(12, e.center, false);
        o.point(13, e.snapBasePoint, false);
        o.point(14, e.snapSpacing ?? { x: 10, y: 10 }, false);
        o.point(15, e.gridSpacing ?? { x: 10, y: 10 }, false);
        o.point(16, e.viewDirectionFromTarget ?? { x: 0, y: 0, z: 1 });
        o.point(17, e.viewTarget);
        o.real(40, e.viewHeight || 1);
        o.real(41, e.aspectRatio || 1);
        o.real(42, e.lensLength || 50);
        break;
      case 'LTYPE': {
        const dashes = e.pattern ?? [];
        o.i16(70, 0);
        o.str(3, e.description);
        o.i16(72, 65);
        o.i16(73, dashes.length);
        o.real(40, e.totalPatternLength);
        for (const d of dashes) {
          o.real(49, d.elementLength);
          o.i16(74, 0);  // shapes and texts in a line type are drawn as plain dashes
        }
        break;
      }
      case 'LAYER': {
        const raw = Number(e.standardFlag) || 0;
        // The flag bits moved with R2000: locked was 4, is 8.
        const locked = this.dwgVersion >= 'AC1015' ? (raw & 8) !== 0 : (raw & 4) !== 0;
        o.i16(70, (e.frozen ? 1 : 0) | (e.frozenInNew ? 2 : 0) | (locked ? 4 : 0));
        const color = Math.abs(int16(e.colorIndex)) || 7;
        o.i16(62, e.off ? -color : color);
        o.str(6, e.lineType || 'Continuous');
        // R14 has neither: its layers plot, with the default line weight.
        const r14 = this.dwgVersion < 'AC1015';
        o.i16(290, r14 || e.plotFlag !== 0 ? 1 : 0);
        o.i16(370, r14 ? -3 : lineWeight(e.lineweight));
        break;
      }
      case 'STYLE':
        o.i16(70, (Number(e.standardFlag) || 0) & 5);
        o.real(40, e.fixedTextHeight);
        o.real(41, e.widthFactor || 1);
        o.real(50, deg(e.obliqueAngle));
        o.i16(71, e.textGenerationFlag);
        o.real(42, e.lastHeight || 2.5);
        o.str(3, e.font);
        o.str(4, e.bigFont);
        break;
      case 'APPID':
        o.i16(70, 0);
        break;
      case 'DIMSTYLE':
        o.i16(70, 0);
        for (const [name, code] of DIMSTYLE_REALS) if (typeof e[name] === 'number') o.real(code, e[name]);
        for (const [name, code] of DIMSTYLE_INTS) if (typeof e[name] === 'number') o.i16(code, e[name]);
        break;
      case 'BLOCK_RECORD':
        const layout = this.layoutOfRecord?.get(handle);
        if (layout) o.pair(340, layout);
        o.i16(70, e.insertionUnits);
        o.i16(280, e.explodability ?? 1);
        o.i16(281, e.scalability ?? 0);
        break;
      default:
        o.i16(70, 0);
    }
  }

  // -- blocks --

  blocks() {
    const o = this.out;
    o.pair(0, 'SECTION');
    o.pair(2, 'BLOCKS');
    for (const { e, handle } of this.tablePlan.find((t) => t.kind === 'BLOCK_RECORD').records) {
      const name = e.name;
      const paper = name.toUpperCase().startsWith('*PAPER_SPACE');
      const layoutSpace = name === '*Model_Space' || name === '*Paper_Space';
      o.pair(0, 'BLOCK');
      o.pair(5, this.handles.fresh());
      o.pair(330, handle);
      o.pair(100, 'AcDbEntity');
      if (paper) o.i16(67, 1);
      o.pair(8, '0');
      o.pair(100, 'AcDbBlockBegin');
      o.str(2, name);
      // Anonymous (1), with attributes (2), external reference (4, 8, 16) as the DWG says.
      o.i16(70, (Number(e.flags) || 0) & 31);
      o.point(10, e.basePoint);
      o.str(3, name);
      o.str(1, '');
      if (!layoutSpace) this.entityList(e.entities ?? [], handle, paper);
      o.pair(0, 'ENDBLK');
      o.pair(5, this.handles.fresh());
      o.pair(330, handle);
      o.pair(100, 'AcDbEntity');
      if (paper) o.i16(67, 1);
      o.pair(8, '0');
      o.pair(100, 'AcDbBlockEnd');
    }
    o.pair(0, 'ENDSEC');
  }

  // -- entities --

  entities() {
    const o = this.out;
    o.pair(0, 'SECTION');
    o.pair(2, 'ENTITIES');
    for (const name of ['*Model_Space', '*Paper_Space']) {
      const record = this.blockRecords.find((b) => b.name === name);
      if (record) this.entityList(record.entities ?? [], this.recordHandle.get(name), name !== '*Model_Space');
    }
    o.pair(0, 'ENDSEC');
  }

  entityList(list, owner, paper) {
    for (const e of list) {
      const write = ENTITY_WRITERS[e.type];
      if (!write) {
        this.leave(e.type);
        continue;
      }
      write(this, e, owner, paper);
      this.entitiesWritten += 1;
    }
  }

  // The groups every entity starts with.
  common(type, e, owner, paper, subclass) {
    const o = this.out;
    o.pair(0, type);
    o.pair(5, this.handles.claim(e.handle, this.taken));
    o.pair(330, owner);
    o.pair(100, 'AcDbEntity');
    if (paper) o.i16(67, 1);
    o.str(8, e.layer || '0');
    if (e.lineType && e.lineType.toUpperCase() !== 'BYLAYER') o.str(6, e.lineType);
    const color = e.colorIndex;
    if (typeof color === 'number' && color >= 0 && color <= 257 && color !== 256) o.i16(62, color);
    const w = lineWeight(e.lineweight);
    if (w !== -1) o.i16(370, w);
    if (typeof e.color === 'number' && this.version >= 'AC1018') o.i32(420, e.color);
    if (typeof e.lineTypeScale === 'number' && e.lineTypeScale !== 1 && e.lineTypeScale > 0)
      o.real(48, e.lineTypeScale);
    if (e.isVisible === false) o.i16(60, 1);
    if (subclass) o.pair(100, subclass);
  }

  seqend(owner, paper, layer) {
    const o = this.out;
    o.pair(0, 'SEQEND');
    o.pair(5, this.handles.fresh());
    o.pair(330, owner);
    o.pair(100, 'AcDbEntity');
    if (paper) o.i16(67, 1);
    o.str(8, layer || '0');
  }

  // -- objects --

  planObjects() {
    const dicts = this.db.objects?.DICTIONARY ?? [];
    const root = dicts.find((d) => parse(d.ownerHandle) === 0n && d.entries?.ACAD_LAYOUT);
    this.rootHandle = this.handles.claim(root?.handle, this.taken);
    this.groupHandle = this.handles.claim(root?.entries?.ACAD_GROUP, this.taken);
    this.layoutDictHandle = this.handles.claim(root?.entries?.ACAD_LAYOUT, this.taken);
    // Layouts whose block record is written, in tab order; the model's first.
    const byHandle = new Map();
    for (const r of this.tablePlan.find((t) => t.kind === 'BLOCK_RECORD').records)
      if (r.e.handle) byHandle.set(String(r.e.handle).toUpperCase(), r);
    const layouts = [];
    for (const l of this.db.objects?.LAYOUT ?? []) {
      const record = byHandle.get(String(l.paperSpaceTableId ?? '').toUpperCase());
      if (!record || !/^\*(MODEL|PAPER)_SPACE/i.test(record.e.name)) continue;
      layouts.push({ l, record: record.handle, handle: this.handles.claim(l.handle, this.taken) });
    }
    if (!layouts.some((x) => x.record === this.recordHandle.get('*Model_Space')))
      layouts.unshift({ l: { layoutName: 'Model', tabOrder: 0 }, record: this.recordHandle.get('*Model_Space'), handle: this.handles.fresh() });
    if (!layouts.some((x) => x.record === this.recordHandle.get('*Paper_Space')))
      layouts.push({ l: { layoutName: 'Layout1', tabOrder: 1 }, record: this.recordHandle.get('*Paper_Space'), handle: this.handles.fresh() });
    layouts.sort((a, b) => (a.l.tabOrder ?? 0) - (b.l.tabOrder ?? 0));
    this.layouts = layouts;
    this.layoutOfRecord = new Map(layouts.map((x) => [x.record, x.handle]));
  }

  objects() {
    const o = this.out;
    o.pair(0, 'SECTION');
    o.pair(2, 'OBJECTS');
    const dictionary = (handle, owner, entries) => {
      o.pair(0, 'DICTIONARY');
      o.pair(5, handle);
      o.pair(330, owner);
      o.pair(100, 'AcDbDictionary');
      o.i16(281, 1);
      for (const [name, h] of entries) {
        o.str(3, name);
        o.pair(350, h);
      }
    };
    dictionary(this.rootHandle, 0, [
      ['ACAD_GROUP', this.groupHandle],
      ['ACAD_LAYOUT', this.layoutDictHandle],
    ]);
    dictionary(this.groupHandle, this.rootHandle, []);
    // The model space's layout is "Model" whatever its damaged name reads: readers find the model
    // space by that name, and no paper layout may take it.
    const model = this.recordHandle.get('*Model_Space');
    const names = new Set(['MODEL']);
    const entries = [];
    let modelNamed = false;
    for (const x of this.layouts) {
      const isModel = x.record === model && !modelNamed;
      modelNamed ||= isModel;
      let name = isModel ? 'Model' : x.l.layoutName || 'Layout';
      while (!isModel && names.has(name.toUpperCase())) name += '_';
      names.add(name.toUpperCase());
      x.name = name;
      entries.push([name, x.handle]);
    }
    dictionary(this.layoutDictHandle, this.rootHandle, entries);
    for (const x of this.layouts) this.layout(x);
    o.pair(0, 'ENDSEC');
  }

  layout({ l, record, handle, name }) {
    const o = this.out;
    o.pair(0, 'LAYOUT');
    o.pair(5, handle);
    o.pair(330, this.layoutDictHandle);
    o.pair(100, 'AcDbPlotSettings');
    o.pair(1, '');
    o.pair(4, '');
    o.pair(6, '');
    o.i16(40, 0);
    for (const code of [40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141]) o.real(code, 0);
    o.real(142, 1);
    o.real(143, 1);
    o.i16(70, 688);
    o.i16(72, 0);
    o.i16(73, 0);
    o.i16(74, 5);
    o.pair(7, '');
    o.i16(75, 16);
    o.real(147, 1);
    o.real(148, 0);
    o.real(149, 0);
    o.pair(100, 'AcDbLayout');
    o.str(1, name);
    o.i16(70, 1);
    o.i16(71, l.tabOrder ?? 0);
    o.point(10, l.minLimit ?? { x: 0, y: 0 }, false);
    o.point(11, l.maxLimit ?? { x: 12, y: 9 }, false);
    o.point(12, l.insertionPoint);
    o.point(14, finitePoint(l.minExtent));
    o.point(15, finitePoint(l.maxExtent));
    o.real(146, l.elevation);
    o.point(13, l.ucsOrigin);
    o.point(16, l.ucsXAxis ?? { x: 1, y: 0, z: 0 });
    o.point(17, l.ucsYAxis ?? { x: 0, y: 1, z: 0 });
    o.i16(76, 0);
    o.pair(330, record);
  }
}

// The DWG's "no extents" value (1e20) passes unchanged; only what is no number becomes 0.
function finitePoint(p) {
  return p ?? { x: 0, y: 0, z: 0 };
}

const RECORD_CLASS = {
  VPORT: 'AcDbViewportTableRecord',
  LTYPE: 'AcDbLinetypeTableRecord',
  LAYER: 'AcDbLayerTableRecord',
  STYLE: 'AcDbTextStyleTableRecord',
  VIEW: 'AcDbViewTableRecord',
  UCS: 'AcDbUCSTableRecord',
  APPID: 'AcDbRegAppTableRecord',
  DIMSTYLE: 'AcDbDimStyleTableRecord',
  BLOCK_RECORD: 'AcDbBlockTableRecord',
};

const DIMSTYLE_REALS = [
  ['DIMSCALE', 40], ['DIMASZ', 41], ['DIMEXO', 42], ['DIMDLI', 43], ['DIMEXE', 44], ['DIMRND', 45],
  ['DIMDLE', 46], ['DIMTP', 47], ['DIMTM', 48], ['DIMTXT', 140], ['DIMCEN', 141], ['DIMTSZ', 142],
  ['DIMALTF', 143], ['DIMLFAC', 144], ['DIMTVP', 145], ['DIMTFAC', 146], ['DIMGAP', 147],
];
const DIMSTYLE_INTS = [
  ['DIMTOL', 71], ['DIMLIM', 72], ['DIMTIH', 73], ['DIMTOH', 74], ['DIMSE1', 75], ['DIMSE2', 76],
  ['DIMTAD', 77], ['DIMZIN', 78], ['DIMALT', 170], ['DIMALTD', 171], ['DIMTOFL', 172], ['DIMSAH', 173],
  ['DIMTIX', 174], ['DIMSOXD', 175], ['DIMDEC', 271], ['DIMTDEC', 272], ['DIMLUNIT', 277],
];

// ---- one writer per entity type ----

function textBody(w, t, subclass) {
  const o = w.out;
  o.pair(100, subclass);
  if (t.thickness) o.real(39, t.thickness);
  o.point(10, { x: t.startPoint?.x, y: t.startPoint?.y, z: t.startPoint?.z ?? 0 });
  o.real(40, t.textHeight || 1);
  o.str(1, t.text);
  if (t.rotation) o.real(50, deg(t.rotation));
  if (t.xScale && t.xScale !== 1) o.real(41, t.xScale);
  if (t.obliqueAngle) o.real(51, deg(t.obliqueAngle));
  if (t.styleName) o.str(7, t.styleName);
  if (t.generationFlag) o.i16(71, t.generationFlag);
  if (t.halign) o.i16(72, t.halign);
  if (t.halign || t.valign) o.point(11, { x: t.endPoint?.x, y: t.endPoint?.y, z: t.endPoint?.z ?? 0 });
  o.normal(210, t.extrusionDirection);
}

// A circle, or the circle that an arc is part of.
function writeCircle(type, w, e, owner, paper) {
  w.common(type, e, owner, paper, 'AcDbCircle');
  const o = w.out;
  if (e.thickness) o.real(39, e.thickness);
  o.point(10, e.center);
  o.real(40, e.radius);
  o.normal(210, e.extrusionDirection);
}

const ENTITY_WRITERS = {
  LINE(w, e, owner, paper) {
    w.common('LINE', e, owner, paper, 'AcDbLine');
    const o = w.out;
    if (e.thickness) o.real(39, e.thickness);
    o.point(10, e.startPoint);
    o.point(11, e.endPoint);
    o.normal(210, e.extrusionDirection);
  },
  POINT(w, e, owner, paper) {
    w.common('POINT', e, owner, paper, 'AcDbPoint');
    const o = w.out;
    o.point(10, e.position);
    if (e.thickness) o.real(39, e.thickness);
    o.normal(210, e.extrusionDirection);
    if (e.angle) o.real(50, deg(e.angle));
  },
  CIRCLE(w, e, owner, paper) {
    writeCircle('CIRCLE', w, e, owner, paper);
  },
  ARC(w, e, owner, paper) {
    writeCircle('ARC', w, e, owner, paper);
    const o = w.out;
    o.pair(100, 'AcDbArc');
    o.real(50, deg(e.startAngle));
    o.real(51, deg(e.endAngle));
  },
  ELLIPSE(w, e, owner, paper) {
    w.common('ELLIPSE', e, owner, paper, 'AcDbEllipse');
    const o = w.out;
    o.point(10, e.center);
    o.point(11, e.majorAxisEndPoint);
    o.normal(210, e.extrusionDirection);
    o.real(40, e.axisRatio);
    o.real(41, e.startAngle);
    o.real(42, e.endAngle ?? 2 * Math.PI);
  },
  TEXT(w, e, owner, paper) {
    w.common('TEXT', e, owner, paper);
    textBody(w, e, 'AcDbText');
    w.out.pair(100, 'AcDbText');
    if (e.valign) w.out.i16(73, e.valign);
  },
  ATTDEF(w, e, owner, paper) {
    w.common('ATTDEF', e, owner, paper);
    const value = w.raw.fields.get(e.handle)?.defaultValue ?? e.text?.text ?? '';
    textBody(w, { ...e.text, text: value }, 'AcDbText');
    const o = w.out;
    o.pair(100, 'AcDbAttributeDefinition');
    o.str(3, e.prompt);
    o.str(2, e.tag);
    o.i16(70, e.flags);
    if (e.text?.valign) o.i16(74, e.text.valign);
  },
  MTEXT(w, e, owner, paper) {
    w.common('MTEXT', e, owner, paper, 'AcDbMText');
    const o = w.out;
    o.point(10, e.insertionPoint);
    o.real(40, e.textHeight || 1);
    o.real(41, e.rectWidth);
    o.i16(71, e.attachmentPoint || 1);
    o.i16(72, e.drawingDirection || 1);
    o.longText(e.text);
    if (e.styleName) o.str(7, e.styleName);
    o.normal(210, e.extrusionDirection);
    if (e.direction && (e.direction.x || e.direction.y)) o.point(11, e.direction);
    if (e.lineSpacingStyle) o.i16(73, e.lineSpacingStyle);
    if (e.lineSpacing) o.real(44, e.lineSpacing);
  },
  INSERT(w, e, owner, paper) {
    const attribs = e.attribs ?? [];
    w.common('INSERT', e, owner, paper, 'AcDbBlockReference');
    const o = w.out;
    if (attribs.length) o.i16(66, 1);
    o.str(2, e.name);
    o.point(10, e.insertionPoint);
    if (e.xScale !== 1) o.real(41, e.xScale);
    if (e.yScale !== 1) o.real(42, e.yScale);
    if (e.zScale !== 1) o.real(43, e.zScale);
    if (e.rotation) o.real(50, deg(e.rotation));
    if (e.columnCount > 1) o.i16(70, e.columnCount);
    if (e.rowCount > 1) o.i16(71, e.rowCount);
    if (e.columnCount > 1) o.real(44, e.columnSpacing);
    if (e.rowCount > 1) o.real(45, e.rowSpacing);
    o.normal(210, e.extrusionDirection);
    if (!attribs.length) return;
    for (const a of attribs) {
      w.common('ATTRIB', a, owner, paper);
      textBody(w, a.text ?? {}, 'AcDbText');
      o.pair(100, 'AcDbAttribute');
      o.str(2, a.tag);
      o.i16(70, a.flags);
      if (a.text?.valign) o.i16(74, a.text.valign);
    }
    w.seqend(owner, paper, e.layer);
  },
  LWPOLYLINE(w, e, owner, paper) {
    const v = e.vertices ?? [];
    w.common('LWPOLYLINE', e, owner, paper, 'AcDbPolyline');
    const o = w.out;
    o.i32(90, v.length);
    o.i16(70, (e.flag & 512 ? 1 : 0) | (e.flag & 256 ? 128 : 0));  // the DWG's closed and line-type-generation bits
    if (e.constantWidth) o.real(43, e.constantWidth);
    if (e.elevation) o.real(38, e.elevation);
    if (e.thickness) o.real(39, e.thickness);
    for (const p of v) {
      o.real(10, p.x);
      o.real(20, p.y);
      if (p.startWidth || p.endWidth) {
        o.real(40, p.startWidth ?? 0);
        o.real(41, p.endWidth ?? 0);
      }
      if (p.bulge) o.real(42, p.bulge);
    }
    o.normal(210, e.extrusionDirection);
  },
  POLYLINE2D(w, e, owner, paper) {
    writeOldPolyline(w, e, owner, paper);
  },
  POLYLINE3D(w, e, owner, paper) {
    w.common('POLYLINE', e, owner, paper, 'AcDb3dPolyline');
    const o = w.out;
    o.i16(66, 1);
    o.point(10, { x: 0, y: 0, z: 0 });
    o.i16(70, (e.flag & ~(16 | 64)) | 8);
    if (e.smoothType) o.i16(75, e.smoothType);
    const typed = e.vertices ?? [], raw = w.raw.vertices.get(e.handle) ?? [];
    for (const p of raw.length > typed.length ? raw.map((v) => ({ ...v, layer: e.layer })) : typed) {
      w.common('VERTEX', p, owner, paper, 'AcDbVertex');
      o.pair(100, 'AcDb3dPolylineVertex');
      o.point(10, p);
      o.i16(70, (p.flag ?? 0) | 32);
    }
    w.seqend(owner, paper, e.layer);
  },
  SPLINE(w, e, owner, paper) {
    w.common('SPLINE', e, owner, paper, 'AcDbSpline');
    const o = w.out;
    const knots = e.knots ?? [];
    const control = e.controlPoints ?? [];
    const fit = e.fitPoints ?? [];
    const weights = e.weights ?? [];
    const rational = weights.length === control.length && weights.some((x) => x !== 1);
    const bits = w.raw.fields.get(e.handle) ?? {};
    o.normal(210, e.normal);
    // Closed 1, periodic 2, rational 4, planar 8 (a spline with a normal).
    const planar = e.normal && (e.normal.x || e.normal.y || e.normal.z);
    o.i16(70, (bits.closed ? 1 : 0) | (bits.periodic ? 2 : 0) | (rational ? 4 : 0) | (planar || !('normal' in e) ? 8 : 0));
    o.i16(71, e.degree || 3);
    o.i16(72, knots.length);
    o.i16(73, control.length);
    o.i16(74, fit.length);
    o.real(42, e.knotTolerance ?? 1e-10);
    o.real(43, e.controlTolerance ?? 1e-10);
    if (fit.length) o.real(44, e.fitTolerance ?? 1e-10);
    if (fit.length && e.startTangent && (e.startTangent.x || e.startTangent.y || e.startTangent.z)) o.point(12, e.startTangent);
    if (fit.length && e.endTangent && (e.endTangent.x || e.endTangent.y || e.endTangent.z)) o.point(13, e.endTangent);
    for (const k of knots) o.real(40, k);
    if (rational) for (const x of weights) o.real(41, x);
    for (const p of control) o.point(10, p);
    for (const p of fit) o.point(11, p);
  },
  HATCH(w, e, owner, paper) {
    w.common('HATCH', e, owner, paper, 'AcDbHatch');
    writeHatch(w, e);
  },
  DIMENSION(w, e, owner, paper) {
    w.common('DIMENSION', e, owner, paper, 'AcDbDimension');
    const o = w.out;
    o.str(2, e.name);
    o.point(10, ((e.dimensionType ?? 0) & 7) === 2 ? (w.raw.fields.get(e.handle)?.p10 ?? e.definitionPoint) : e.definitionPoint);
    o.point(11, { x: e.textPoint?.x, y: e.textPoint?.y, z: e.textPoint?.z ?? 0 });
    o.i16(70, e.dimensionType);
    o.i16(71, e.attachmentPoint || 5);
    if (e.textLineSpacingStyle) o.i16(72, e.textLineSpacingStyle);
    if (e.textLineSpacingFactor) o.real(41, e.textLineSpacingFactor);
    if (typeof e.measurement === 'number') o.real(42, e.measurement);
    if (e.text) o.str(1, e.text);
    if (e.textRotation) o.real(53, deg(e.textRotation));
    if (e.ocsRotation) o.real(51, deg(e.ocsRotation));
    o.normal(210, e.extrusionDirection);
    if (e.styleName) o.str(3, e.styleName);
    const kind = (e.dimensionType ?? 0) & 7;
    const sub = e.subclassMarker;
    if (kind === 0 || kind === 1) {
      o.pair(100, 'AcDbAlignedDimension');
      if (e.insertionPoint) o.point(12, { x: e.insertionPoint.x, y: e.insertionPoint.y, z: 0 });
      o.point(13, e.subDefinitionPoint1);
      o.point(14, e.subDefinitionPoint2);
      if (kind === 0) {
        o.real(50, deg(e.rotationAngle));
        if (e.obliqueAngle) o.real(52, deg(e.obliqueAngle));
        o.pair(100, 'AcDbRotatedDimension');
      }
    } else if (kind === 2) {
      // The two lines (13-14, 15-10) and the arc's place (16); group 10 went out above.
      const p = w.raw.fields.get(e.handle) ?? {};
      o.pair(100, 'AcDb2LineAngularDimension');
      o.point(13, p.p13 ?? e.subDefinitionPoint1);
      o.point(14, p.p14 ?? e.subDefinitionPoint2);
      o.point(15, p.p15 ?? e.centerPoint);
      o.point(16, p.p16 ?? e.arcPoint);
    } else if (kind === 5) {
      o.pair(100, 'AcDb3PointAngularDimension');
      o.point(13, e.subDefinitionPoint1);
      o.point(14, e.subDefinitionPoint2);
      o.point(15, e.centerPoint);
    } else if (kind === 3 || kind === 4) {
      o.pair(100, kind === 3 ? 'AcDbDiametricDimension' : 'AcDbRadialDimension');
      o.point(15, e.centerPoint);
      o.real(40, e.leaderLength);
    } else if (kind === 6) {
      o.pair(100, 'AcDbOrdinateDimension');
      o.point(13, e.subDefinitionPoint1);
      o.point(14, e.subDefinitionPoint2);
    }
    void sub;
  },
  SOLID(w, e, owner, paper) {
    w.common('SOLID', e, owner, paper, 'AcDbTrace');
    const o = w.out;
    const z = e.elevation ?? 0;
    for (const [code, c] of [[10, e.corner1], [11, e.corner2], [12, e.corner3], [13, e.corner4 ?? e.corner3]])
      o.point(code, { x: c?.x, y: c?.y, z: c?.z ?? z });
    if (e.thickness) o.real(39, e.thickness);
    o.normal(210, e.extrusionDirection);
  },
  '3DFACE'(w, e, owner, paper) {
    w.common('3DFACE', e, owner, paper, 'AcDbFace');
    const o = w.out;
    for (const [code, c] of [[10, e.corner1], [11, e.corner2], [12, e.corner3], [13, e.corner4 ?? e.corner3]]) o.point(code, c);
    if (e.flag) o.i16(70, e.flag & 15);
  },
  XLINE(w, e, owner, paper) {
    w.common('XLINE', e, owner, paper, 'AcDbXline');
    w.out.point(10, e.firstPoint);
    w.out.point(11, e.unitDirection);
  },
  RAY(w, e, owner, paper) {
    w.common('RAY', e, owner, paper, 'AcDbRay');
    w.out.point(10, e.firstPoint);
    w.out.point(11, e.unitDirection);
  },
  VIEWPORT(w, e, owner, paper) {
    w.common('VIEWPORT', e, owner, paper, 'AcDbViewport');
    const o = w.out;
    o.point(10, e.viewportCenter);
    o.real(40, e.width);
    o.real(41, e.height);
    o.i16(68, e.status);
    o.i16(69, e.viewportId);
    o.point(12, e.displayCenter, false);
    o.point(13, e.snapBase, false);
    o.point(14, e.snapSpacing ?? { x: 10, y: 10 }, false);
    o.point(15, e.gridSpacing ?? { x: 10, y: 10 }, false);
    o.point(16, e.viewDirection ?? { x: 0, y: 0, z: 1 });
    o.point(17, e.targetPoint);
    o.real(42, e.perspectiveLensLength || 50);
    o.real(43, e.frontClipZ);
    o.real(44, e.backClipZ);
    o.real(45, e.viewHeight || 1);
    o.real(50, deg(e.snapAngle));
    o.real(51, deg(e.viewTwistAngle));
    o.i16(72, e.circleZoomPercent || 1000);
    o.i32(90, e.statusBitFlags);
    o.str(1, e.sheetName);
    o.i16(281, e.renderMode);
    o.i16(71, e.ucsPerViewport);
    o.point(110, e.ucsOrigin);
    o.point(111, e.ucsXAxis ?? { x: 1, y: 0, z: 0 });
    o.point(112, e.ucsYAxis ?? { x: 0, y: 1, z: 0 });
    o.i16(79, e.orthographicType);
    o.real(146, e.elevation);
  },
  TOLERANCE(w, e, owner, paper) {
    w.common('TOLERANCE', e, owner, paper, 'AcDbFcf');
    const o = w.out;
    o.str(3, e.styleName || 'Standard');
    o.point(10, e.insertionPoint);
    o.str(1, e.text);
    o.normal(210, e.extrusionDirection);
    o.point(11, e.xAxisDirection ?? { x: 1, y: 0, z: 0 });
  },
};

// A 2D polyline (or an R14 light polyline) as POLYLINE, VERTEX ... SEQEND.
function writeOldPolyline(w, e, owner, paper) {
  w.common('POLYLINE', e, owner, paper, 'AcDb2dPolyline');
  const o = w.out;
  const light = e.type === 'LWPOLYLINE';
  o.i16(66, 1);
  o.point(10, { x: 0, y: 0, z: e.elevation ?? 0 });
  if (e.thickness) o.real(39, e.thickness);
  o.i16(70, light ? (e.flag & 512 ? 1 : 0) | (e.flag & 256 ? 128 : 0) : e.flag & ~(8 | 16 | 64));
  const sw = light ? e.constantWidth : e.startWidth;
  const ew = light ? e.constantWidth : e.endWidth;
  if (sw) o.real(40, sw);
  if (ew) o.real(41, ew);
  if (!light && e.smoothType) o.i16(75, e.smoothType);
  o.normal(210, e.extrusionDirection);
  for (const p of e.vertices ?? []) {
    w.common('VERTEX', light ? { layer: e.layer } : p, owner, paper, 'AcDbVertex');
    o.pair(100, 'AcDb2dVertex');
    o.point(10, { x: p.x, y: p.y, z: e.elevation ?? 0 });
    if (p.startWidth) o.real(40, p.startWidth);
    if (p.endWidth) o.real(41, p.endWidth);
    if (p.bulge) o.real(42, p.bulge);
    if (!light && p.flag) o.i16(70, p.flag & ~(32 | 64 | 128));
    if (!light && p.tangentDirection) o.real(50, deg(p.tangentDirection));
  }
  w.seqend(owner, paper, e.layer);
}

function writeHatch(w, e) {
  const o = w.out;
  o.point(10, { x: 0, y: 0, z: e.elevation ?? 0 });
  o.point(210, e.extrusionDirection && (e.extrusionDirection.x || e.extrusionDirection.y || e.extrusionDirection.z) ? e.extrusionDirection : { x: 0, y: 0, z: 1 });
  o.str(2, e.patternName || (e.solidFill ? 'SOLID' : 'ANSI31'));
  o.i16(70, e.solidFill ? 1 : 0);
  o.i16(71, 0);  // the boundary objects are not carried over, so the hatch is not associative
  const paths = e.boundaryPaths ?? [];
  o.i32(91, paths.length);
  for (const p of paths) {
    const flag = Number(p.boundaryPathTypeFlag) || 0;
    o.i32(92, flag);
    if (flag & 2) {
      const v = p.vertices ?? [];
      const bulges = v.some((x) => x.bulge);
      o.i16(72, bulges ? 1 : 0);
      o.i16(73, p.isClosed === false ? 0 : 1);
      o.i32(93, v.length);
      for (const x of v) {
        o.real(10, x.x);
        o.real(20, x.y);
        if (bulges) o.real(42, x.bulge ?? 0);
      }
    } else {
      const edges = p.edges ?? [];
      o.i32(93, edges.length);
      for (const g of edges) hatchEdge(o, g);
    }
    o.i32(97, 0);
  }
  o.i16(75, e.hatchStyle ?? 0);
  o.i16(76, e.patternType ?? 1);
  if (!e.solidFill) {
    o.real(52, deg(e.patternAngle));
    o.real(41, e.patternScale || 1);
    o.i16(77, 0);
    const lines = e.definitionLines ?? [];
    o.i16(78, lines.length);
    for (const l of lines) {
      o.real(53, deg(l.angle));
      o.real(43, l.base?.x);
      o.real(44, l.base?.y);
      o.real(45, l.offset?.x);
      o.real(46, l.offset?.y);
      const dashes = l.dashLengths ?? [];
      o.i16(79, dashes.length);
      for (const d of dashes) o.real(49, d);
    }
  }
  if (e.pixelSize) o.real(47, e.pixelSize);
  const seeds = e.seedPoints ?? [];
  o.i32(98, seeds.length);
  for (const s of seeds) {
    o.real(10, s.x);
    o.real(20, s.y);
  }
}

function hatchEdge(o, g) {
  o.i16(72, g.type);
  switch (g.type) {
    case 1:
      o.point(10, g.start, false);
      o.point(11, g.end, false);
      break;
    case 2:
      o.point(10, g.center, false);
      o.real(40, g.radius);
      o.real(50, deg(g.startAngle));
      o.real(51, deg(g.endAngle));
      o.i16(73, g.isCCW === false ? 0 : 1);
      break;
    case 3:
      o.point(10, g.center, false);
      o.point(11, g.end, false);
      o.real(40, g.lengthOfMinorAxis);
      o.real(50, deg(g.startAngle));
      o.real(51, deg(g.endAngle));
      o.i16(73, g.isCCW === false ? 0 : 1);
      break;
    case 4: {
      const control = g.controlPoints ?? [];
      const rational = control.some((c) => typeof c.weight === 'number' && c.weight !== 1);
      o.i32(94, g.degree || 3);
      o.i16(73, rational ? 1 : 0);
      o.i16(74, g.isPeriodic ? 1 : 0);
      o.i32(95, (g.knots ?? []).length);
      o.i32(96, control.length);
      for (const k of g.knots ?? []) o.real(40, k);
      for (const c of control) {
        o.point(10, c, false);
        if (rational) o.real(42, c.weight ?? 1);
      }
      const fit = g.fitDatum ?? [];
      o.i32(97, fit.length);
      for (const f of fit) o.point(11, f, false);
      if (fit.length) {
        o.point(12, g.startTangent, false);
        o.point(13, g.endTangent, false);
      }
      break;
    }
    default:
      break;
  }
}

// ---- what the typed database leaves out or gets wrong, read from the library's own objects ----

// Raw DWG kinds as the typed database names them.
const RAW_KIND = { POLYLINE_2D: 'POLYLINE2D', POLYLINE_3D: 'POLYLINE3D', POLYLINE_PFACE: 'POLYLINE(polyface)', POLYLINE_MESH: 'POLYLINE(mesh)' };
const NOT_COUNTED = new Set(['BLOCK', 'ENDBLK', 'SEQEND', 'ATTRIB']);

function hexHandle(v) {
  return typeof v === 'bigint' || typeof v === 'number' ? v.toString(16).toUpperCase() : '';
}

// The block record's links to its first and last entity that name a handle but no object read.
function lostLinks(lib, tio) {
  let lost = 0;
  for (const key of ['first_entity', 'last_entity']) {
    let ref = 0;
    try {
      ref = lib.dwg_dynapi_entity_data(tio, key);
    } catch {
      continue;  // a version whose block records keep no such link
    }
    if (typeof ref !== 'number' || ref === 0) continue;
    const handle = lib.dwg_ref_get_absref(ref);
    if (handle && !lib.dwg_ref_get_object(ref)) ++lost;
  }
  return lost;
}

// Per handle: a spline's closed, periodic and rational bits (the typed flag is another field), an
// attribute definition's default value (missing there), a 2-line angular dimension's points
// (two of them missing there); per polyline handle its vertices (the typed reading loses the last
// one of an R14 3D polyline); every entity kind with its count, the number of block records, and
// the entities the block records say they own (R2004 on keeps that count; the entities' objects
// may be lost from a damaged file while their owner's count still stands).
function readRaw(lib, data) {
  const raw = { fields: new Map(), vertices: new Map(), kinds: new Map(), blockRecords: 0, owned: 0, lost: 0 };
  const n = lib.dwg_get_num_objects(data);
  for (let i = 0; i < n; ++i) {
    const obj = lib.dwg_get_object(data, i);
    if (obj && lib.dwg_object_get_dxfname(obj) === 'BLOCK_HEADER') {
      ++raw.blockRecords;
      const tio = lib.dwg_object_to_object_tio(obj);
      const owned = tio ? Number(lib.dwg_dynapi_entity_data(tio, 'num_owned')) : 0;
      if (Number.isFinite(owned) && owned > 0) raw.owned += owned;
      // Up to R2000 a block record links its first and last entity instead of counting them: a
      // link to an object the reading does not hold is an entity lost from a damaged file.
      if (tio) raw.lost += lostLinks(lib, tio);
    }
    if (!obj || lib.dwg_object_get_supertype(obj) !== 0) continue;  // entities only
    let name = lib.dwg_object_get_dxfname(obj);
    if (name.startsWith('DIMENSION_')) name = name === 'DIMENSION_ANG2LN' ? name : 'DIMENSION';
    const kind = name === 'DIMENSION_ANG2LN' ? 'DIMENSION' : RAW_KIND[name] ?? name;
    if (!NOT_COUNTED.has(kind) && !kind.startsWith('VERTEX')) raw.kinds.set(kind, (raw.kinds.get(kind) ?? 0) + 1);
    const tio = lib.dwg_object_to_entity_tio(obj);
    if (!tio) continue;
    const f = (key) => lib.dwg_dynapi_entity_data(tio, key);
    const handle = hexHandle(lib.dwg_obj_get_handle_value(obj));
    if (name === 'SPLINE') {
      raw.fields.set(handle, { closed: !!f('closed_b'), periodic: !!f('periodic'), rational: !!f('rational') });
    } else if (name === 'ATTDEF') {
      raw.fields.set(handle, { defaultValue: f('default_value') });
    } else if (name === 'DIMENSION_ANG2LN') {
      raw.fields.set(handle, {
        p13: f('xline1start_pt'), p14: f('xline1end_pt'), p15: f('xline2start_pt'), p10: f('xline2end_pt'), p16: f('def_pt'),
      });
    } else if (name === 'VERTEX_3D') {
      const entity = lib.dwg_object_to_entity(obj);
      const owner = hexHandle(lib.dwg_object_entity_get_ownerhandle_object(entity)?.absolute_ref);
      const p = f('point');
      if (!raw.vertices.has(owner)) raw.vertices.set(owner, []);
      raw.vertices.get(owner).push({ x: p?.x, y: p?.y, z: p?.z, flag: f('flag') });
    }
  }
  return raw;
}

// ---- the DWG's code page as the DXF header names it ----

function codepageName(cp) {
  const ansi = { 28: 1250, 29: 1251, 30: 1252, 32: 1253, 33: 1254, 34: 1255, 35: 1256, 36: 1257, 37: 874, 38: 932, 39: 936, 40: 949, 41: 950, 42: 1361, 44: 1258 };
  const dos = { 11: 437, 12: 850, 13: 852, 14: 855, 15: 857, 16: 860, 17: 861, 18: 863, 19: 864, 20: 865, 21: 869, 22: 932, 27: 866 };
  if (ansi[cp]) return 'ANSI_' + ansi[cp];
  if (dos[cp]) return 'DOS' + dos[cp];
  const other = { 1: 'ASCII', 23: 'MACINTOSH', 24: 'BIG5', 25: 'KSC5601', 26: 'JOHAB', 31: 'GB2312' };
  if (other[cp]) return other[cp];
  if (cp >= 2 && cp <= 10) return 'ISO8859-' + (cp - 1);
  return 'ANSI_1252';
}

// ---- the program ----

async function main(argv) {
  if (argv.length !== 2) fail('usage: dwg2dxf.mjs <drawing.dwg> <out.dxf>');
  const [input, output] = argv;
  let bytes;
  try {
    bytes = fs.readFileSync(input);
  } catch (err) {
    fail(`cannot be read (${err.code ?? err.message})`);
  }
  const tag = bytes.subarray(0, 6).toString('latin1');
  if (!/^AC\d{4}$/.test(tag)) fail('is not a DWG drawing (it does not start with a DWG version)');
  if (OLDER[tag]) fail(`is a DWG of version ${OLDER[tag]}, which is not read (R14 to R2018 are)`);
  if (!VERSIONS[tag]) fail(`is a DWG of version ${tag}, which is not read (R14 to R2018 are)`);

  const { LibreDwg } = await import('@mlightcad/libredwg-web');
  const lib = await LibreDwg.create(path.join(here, 'node_modules/@mlightcad/libredwg-web/wasm'));
  lib.FS.writeFile('in.dwg', new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.length));
  const read = lib.dwg_read_file('in.dwg');
  if (!read.data || read.error >= DWG_ERR_CRITICAL) fail(`is damaged or not a complete ${VERSIONS[tag]} drawing (reader error ${read.error})`);
  const raw = readRaw(lib, read.data);
  // Every drawing holds the block records of its model and paper space: a reading without any
  // (a file cut short, whose sections lie beyond its end) is no drawing, not an empty one.
  if (raw.blockRecords === 0) fail(`is damaged or cut short: none of its block records could be read (reader error ${read.error})`);
  const db = lib.convertEx(read.data).database;
  // Every drawing holds its model space: where none of the block records read is the model
  // space's, or the objects or their block records hold entities of which the typed reading,
  // noting faults, gives none, the entities cannot be read and the drawing would open empty in
  // place of being refused.
  const records = db.tables.BLOCK_RECORD?.entries ?? [];
  if (!records.some((b) => /^\*MODEL_SPACE$/i.test(b.name ?? '')))
    fail(`is damaged: its model space could not be read (reader error ${read.error})`);
  const held = Math.max([...raw.kinds.values()].reduce((sum, n) => sum + n, 0), raw.owned, raw.lost ? 1 : 0);
  const typed = records.reduce((sum, b) => sum + (b.entities?.length ?? 0), 0) + (db.entities?.length ?? 0);
  if (read.error && held > 0 && typed === 0)
    fail(raw.lost && held === 1
      ? `is damaged: none of its entities could be read (reader error ${read.error})`
      : `is damaged: none of its ${held} entities could be read (reader error ${read.error})`);
  const codepage = codepageName(lib.dwg_get_codepage(read.data));

  utf8Texts = tag >= 'AC1021';
  const writer = new Writer(db, tag, codepage, raw);
  const lines = writer.write();
  // A reading with faults of which nothing can be written (what was read is of kinds with no
  // DXF form, such as an object the damage made look like one) would open empty: refused.
  if (read.error && writer.entitiesWritten === 0)
    fail(held > 0
      ? `is damaged: none of its ${held} entities could be read (reader error ${read.error})`
      : `is damaged: no entity of it could be read (reader error ${read.error})`);
  const warnings = [];
  if (read.error) warnings.push(`the DWG reader noted minor faults (code ${read.error}); what it read is shown`);
  if (writer.leftOut.size) {
    const list = [...writer.leftOut].map(([type, n]) => `${n} ${type}`).join(', ');
    warnings.push(`left out (no DXF form here): ${list}`);
  }
  const temp = `${output}.part`;
  fs.writeFileSync(temp, lines.join('\r\n') + '\r\n');
  fs.renameSync(temp, output);
  for (const w of warnings) process.stderr.write(`warning: ${w}\n`);
}

main(process.argv.slice(2)).then(
  () => process.exit(0),
  (err) => {
    process.stderr.write(`${err instanceof Refusal ? err.message : `cannot be converted: ${err?.message ?? err}`}\n`);
    process.exit(err instanceof Refusal ? 3 : 4);
  },
);
