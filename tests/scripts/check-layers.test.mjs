// The import check over small interface trees written for each case: what it reports and its exit status.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const script = fileURLToPath(new URL('../../scripts/check-layers.mjs', import.meta.url));

/** Writes the files (path → text) into a new folder, runs the check on it and removes the folder. */
function check(files) {
  const root = mkdtempSync(path.join(tmpdir(), 'nestglow-layers-'));
  try {
    for (const [file, text] of Object.entries(files)) {
      mkdirSync(path.dirname(path.join(root, file)), { recursive: true });
      writeFileSync(path.join(root, file), text);
    }
    const run = spawnSync(process.execPath, [script, root], { encoding: 'utf8' });
    return { status: run.status, lines: run.stdout.trim().split('\n') };
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
}

// A tree whose imports all run down: model ← state ← ui ← canvas ← App ← main, with a package, a stylesheet,
// a re-export, a test file importing from above and a test helper.
const layered = {
  'model/geometry.ts': 'export const clamp = (n: number) => Math.max(0, n);\n',
  'model/index.ts': 'export { clamp } from "./geometry";\n',
  'state/store.ts': 'import { clamp } from "../model";\nimport { useSyncExternalStore } from "react";\nexport const value = clamp(1);\n',
  'ui/TabBar.tsx':
    'import type {\n  KeyboardEvent,\n} from "react";\nimport { value } from "../state/store";\nexport const TabBar = () => value;\n',
  'canvas/Board.tsx': 'import { TabBar } from "../ui/TabBar";\nexport const Board = TabBar;\n',
  'canvas/Board.test.tsx': 'import { App } from "../App";\nimport { fake } from "../test-support/fake";\n',
  'test-support/fake.ts': 'import { App } from "../App";\nexport const fake = App;\n',
  'App.tsx': 'import { Board } from "./canvas/Board";\n// import { later } from "./main";\nexport const App = Board;\n',
  'main.tsx': 'import "./theme/index.css";\nimport { App } from "./App";\nApp();\n',
};

test('a tree whose imports all run down passes', () => {
  const { status, lines } = check(layered);
  assert.equal(lines.length, 1);
  assert.match(lines[0], /: 7 files, 0 import circles, 0 imports not running down$/);
  assert.equal(status, 0);
});

test('each kind of wrong import is reported and fails the check', async (t) => {
  const cases = [
    [
      'a circle closed by a type-only import',
      {
        'state/a.ts': 'import { b } from "./b";\nexport const a = b;\n',
        'state/b.ts': 'import type { A } from "./a";\nexport const b = 1;\n',
      },
      ['circle: state/a.ts ⇄ state/b.ts'],
    ],
    [
      'a circle closed by a dynamic import',
      { 'ui/a.ts': 'export const load = () => import("./b");\n', 'ui/b.ts': 'export { load } from "./a";\n' },
      ['circle: ui/a.ts ⇄ ui/b.ts'],
    ],
    [
      'the model importing from the canvas',
      {
        'model/shape.ts': 'import { clamp } from "../canvas/geometry";\nexport const shape = clamp;\n',
        'canvas/geometry.ts': 'export const clamp = 1;\n',
      },
      ['upward: model/shape.ts (model, rank 0) imports canvas/geometry.ts (canvas, rank 4)'],
    ],
    [
      'the canvas importing a feature folder',
      { 'canvas/Panels.tsx': 'import { Studio } from "../suno/Studio";\n', 'suno/Studio.tsx': 'export const Studio = 1;\n' },
      ['sideways: canvas/Panels.tsx (canvas, rank 4) imports suno/Studio.tsx (suno, rank 4)'],
    ],
    [
      'a shipped file importing a test helper',
      { 'suno/Step.tsx': 'import { store } from "../test-support/store";\n', 'test-support/store.ts': 'export const store = 1;\n' },
      ['test file: suno/Step.tsx imports test-support/store.ts'],
    ],
    [
      'a folder missing from the ranks',
      { 'widgets/Knob.tsx': 'import { clamp } from "../model/geometry";\n', 'model/geometry.ts': 'export const clamp = 1;\n' },
      ['no rank: widgets/Knob.tsx stands in widgets/, which has no rank'],
    ],
  ];
  for (const [name, files, reported] of cases) {
    await t.test(name, () => {
      const { status, lines } = check({ ...layered, ...files });
      assert.deepEqual(lines.slice(0, -1), reported);
      const circles = reported.filter((line) => line.startsWith('circle:')).length;
      assert.match(lines.at(-1), new RegExp(`${circles} import circles, ${reported.length - circles} imports not running down$`));
      assert.equal(status, 1);
    });
  }
});
