import { defineConfig, type Plugin } from "vitest/config";
import react from "@vitejs/plugin-react";

// The stylesheet names the fonts, but the engine asks for a font file only once text using it has been laid
// out, so the first picture would be drawn with fallback fonts and drawn again when they arrive. Preloading
// the Latin subsets (they carry every text of the interface) lets them arrive together with the stylesheet.
function preloadLatinFonts(): Plugin {
  return {
    name: "nestglow-preload-latin-fonts",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(_html, context) {
        const fonts = Object.keys(context.bundle ?? {}).filter((file) => /-latin-\d{3}-normal-[^/]*\.woff2$/.test(file));
        return fonts.sort().map((file) => ({
          tag: "link",
          attrs: { rel: "preload", href: `/${file}`, as: "font", type: "font/woff2", crossorigin: "" },
          injectTo: "head" as const,
        }));
      },
    },
  };
}

export default defineConfig({
  root: "interface",
  base: "/",
  plugins: [react(), preloadLatinFonts()],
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
