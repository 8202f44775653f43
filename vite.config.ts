import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

export default defineConfig({
  root: "interface",
  base: "/",
  plugins: [react()],
  build: {
    outDir: "../build/interface-dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
  },
  test: {
    root: ".",
    include: ["interface/**/*.test.ts", "interface/**/*.test.tsx"],
    environment: "node",
  },
});
