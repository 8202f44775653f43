// Locations in the checkout that the end-to-end tests and the benchmarks use.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = fileURLToPath(new URL('../../../', import.meta.url));
export const buildDir = path.join(repoRoot, 'build');
export const hostBinary = path.join(buildDir, 'nestglow');
export const xInputTool = path.join(buildDir, 'x_input');
export const fixturesDir = path.join(repoRoot, 'tests', 'fixtures');
export const sampleAppData = path.join(fixturesDir, 'registries', 'sample');
