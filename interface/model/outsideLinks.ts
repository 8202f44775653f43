// Addresses of the outside pages the interface links to.

export const OUTSIDE_LINKS = {
  ollamaDownload: "https://ollama.com/download",
  ollamaLibrary: "https://ollama.com/library",
  lmStudio: "https://lmstudio.ai",
  huggingFaceModels: "https://huggingface.co/models",
  releaseChannel: "https://updates.nestglow.app/",
  obsidianAbout: "https://obsidian.md/about",
  obsidianUriGuide: "https://help.obsidian.md/Extending+Obsidian/Obsidian+URI",
  sunoCustomWorkflow: "https://help.suno.com/en/?q=custom%20mode",
  sunoCreativeSliders: "https://help.suno.com/en/?q=weirdness%20style%20influence",
} as const;
