// Checks that the interface's imports run one way: every import circle between files and every import of a
// folder that does not stand below the importer's own folder is printed, and the exit status is 1 when there is
// any. Usage: node scripts/check-layers.mjs [folder]   (the folder defaults to interface/ of this repository)
//
// A file may import files of its own folder and of folders of a lower rank. Type-only and dynamic imports count
// like any other. Test files (*.test.ts, *.test.tsx and test-support/) are not checked; a shipped file
// importing one of them, or a folder missing from the ranks, is reported too.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const RANKS = {
  model: 0,
  platform: 1,
  theme: 1,
  state: 2,
  ui: 3,
  canvas: 4,
  companion: 4,
  obsidian: 4,
  suno: 4,
  system: 4,
  'App.tsx': 5,
  'main.tsx': 6,
};

const SOURCE = /\.tsx?$/;
const isTest = (file) => /\.test\.tsx?$/.test(file) || file.split('/')[0] === 'test-support';

function sourceFiles(root, folder = '') {
  return readdirSync(path.join(root, folder)).flatMap((name) => {
    const file = folder ? `${folder}/${name}` : name;
    if (statSync(path.join(root, file)).isDirectory()) return sourceFiles(root, file);
    return SOURCE.test(name) ? [file] : [];
  });
}

/** The module names a source imports or re-exports: static, type-only, side-effect and dynamic imports. */
export function importedNames(text) {
  const code = text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:])\/\/.*$/gm, '$1');
  const names = [];
  for (const pattern of [/\b(?:import|export)\b[^"'`;]*?\bfrom\s*["']([^"']+)["']/g, /\bimport\s*\(?\s*["']([^"']+)["']/g]) {
    for (const match of code.matchAll(pattern)) names.push(match[1]);
  }
  return names;
}

/** The source file a relative module name points at from `file`, or null (a package, a stylesheet, …). */
function resolve(root, file, name) {
  if (!name.startsWith('.')) return null;
  const base = path.posix.normalize(path.posix.join(path.posix.dirname(file), name));
  const found = [base, `${base}.ts`, `${base}.tsx`, `${base}/index.ts`, `${base}/index.tsx`].find(
    (candidate) => SOURCE.test(candidate) && existsSync(path.join(root, candidate)),
  );
  return found ?? null;
}

/** file → the files it imports, for every shipped source under root. */
export function importGraph(root) {
  const graph = new Map();
  for (const file of sourceFiles(root).filter((file) => !isTest(file))) {
    const text = readFileSync(path.join(root, file), 'utf8');
    const targets = importedNames(text).map((name) => resolve(root, file, name));
    graph.set(file, [...new Set(targets.filter((target) => target !== null))].sort());
  }
  return graph;
}

/** Groups of two or more files (or one importing itself) that reach each other through imports (Tarjan). */
export function circles(graph) {
  const index = new Map();
  const low = new Map();
  const stack = [];
  const found = [];
  const visit = (file) => {
    index.set(file, index.size);
    low.set(file, index.get(file));
    stack.push(file);
    for (const next of graph.get(file) ?? []) {
      if (!graph.has(next)) continue;
      if (!index.has(next)) {
        visit(next);
        low.set(file, Math.min(low.get(file), low.get(next)));
      } else if (stack.includes(next)) {
        low.set(file, Math.min(low.get(file), index.get(next)));
      }
    }
    if (low.get(file) !== index.get(file)) return;
    const group = stack.splice(stack.indexOf(file));
    if (group.length > 1 || graph.get(file).includes(file)) found.push(group.sort());
  };
  for (const file of graph.keys()) if (!index.has(file)) visit(file);
  return found;
}

const folderOf = (file) => file.split('/')[0];

/** Imports that do not run down: into a folder of the same or a higher rank, into tests, or from or into an unranked folder. */
export function wrongImports(graph, ranks = RANKS) {
  const wrong = [];
  for (const [file, targets] of graph) {
    for (const target of targets) {
      const from = folderOf(file);
      const to = folderOf(target);
      if (from === to && !isTest(target)) continue;
      if (isTest(target)) wrong.push(`test file: ${file} imports ${target}`);
      else if (!(from in ranks)) wrong.push(`no rank: ${file} stands in ${from}/, which has no rank`);
      else if (!(to in ranks)) wrong.push(`no rank: ${file} imports ${target}, whose folder ${to}/ has no rank`);
      else if (ranks[to] >= ranks[from]) {
        const way = ranks[to] > ranks[from] ? 'upward' : 'sideways';
        wrong.push(`${way}: ${file} (${from}, rank ${ranks[from]}) imports ${target} (${to}, rank ${ranks[to]})`);
      }
    }
  }
  return wrong;
}

function main() {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = path.resolve(process.argv[2] ?? path.join(here, '..', 'interface'));
  const graph = importGraph(root);
  const loops = circles(graph);
  const wrong = wrongImports(graph);
  for (const loop of loops) console.log(`circle: ${loop.join(' ⇄ ')}`);
  for (const line of wrong) console.log(line);
  const name = path.relative(process.cwd(), root) || '.';
  console.log(`${name}: ${graph.size} files, ${loops.length} import circles, ${wrong.length} imports not running down`);
  process.exitCode = loops.length || wrong.length ? 1 : 0;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
