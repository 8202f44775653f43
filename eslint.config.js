// ESLint for the interface (TypeScript and React) and the JavaScript modules of the tests, benchmarks and scripts.
// Formatting is Prettier's (.prettierrc.json); these rules are about what the code does.
import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

export default defineConfig(
  { ignores: ['build/', 'node_modules/', 'tests/fixtures/**/*.json'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    // Leaving out fields by naming them beside a rest element (`const { positions, ...rest } = record`) is a
    // deliberate way of copying a record without them.
    rules: { '@typescript-eslint/no-unused-vars': ['error', { ignoreRestSiblings: true }] },
  },
  {
    files: ['interface/**/*.{ts,tsx}'],
    extends: [reactHooks.configs.flat.recommended],
    languageOptions: { globals: globals.browser },
  },
  {
    // Node programs whose functions handed to page.evaluate or WebDriver run in the page.
    files: ['**/*.mjs', '**/*.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: ['vite.config.ts'],
    languageOptions: { globals: globals.node },
  },
);
