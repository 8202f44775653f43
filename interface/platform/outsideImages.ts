// Outside images the interface shows. Inside the host, those the host keeps a copy of on disk are
// loaded through the private origin, so a start with a kept copy asks no outside server; the browser
// preview loads them from their own addresses.
import { OBSIDIAN_IMAGE_SRC } from "../model/catalogue";
import { hasHostBridge } from "./host";

/** Where the host serves its kept copy of each outside image it keeps. */
const KEPT_IMAGE_PATHS: Readonly<Record<string, string>> = {
  [OBSIDIAN_IMAGE_SRC]: "/outside-images/obsidian",
};

/** The address to load an image from: the host's kept copy where there is one, else `src` itself. */
export function imageSource(src: string): string {
  if (!hasHostBridge()) return src;
  return KEPT_IMAGE_PATHS[src] ?? src;
}
