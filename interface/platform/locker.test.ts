import { describe, expect, it } from "vitest";
import { writeBlob, type WritableDirectory } from "./locker";

/** A browser directory handle over a map of file names to their written text. */
function folderHolding(names: string[]): { directory: WritableDirectory; files: Map<string, string> } {
  const files = new Map(names.map((name) => [name, "user's own file"]));
  const directory: WritableDirectory = {
    name: "Beats",
    async getFileHandle(name, { create }) {
      if (!files.has(name)) {
        if (!create) throw new DOMException("missing", "NotFoundError");
        files.set(name, "");
      }
      return {
        async createWritable() {
          let text = "";
          return {
            async write(data: Blob) {
              text += await data.text();
            },
            async close() {
              files.set(name, text);
            },
          };
        },
      };
    },
  };
  return { directory, files };
}

describe("writeBlob in a browser folder", () => {
  const NOW = 1750000000000;

  it("writes a new name as it is", async () => {
    const { directory, files } = folderHolding([]);
    expect(await writeBlob(directory, "take.mp3", new Blob(["new"]), NOW)).toBe(`${NOW}-take.mp3`);
    expect(files.get(`${NOW}-take.mp3`)).toBe("new");
  });

  it("never writes over a file already in the folder", async () => {
    const { directory, files } = folderHolding([`${NOW}-take.mp3`, `${NOW}-take (1).mp3`]);
    expect(await writeBlob(directory, "take.mp3", new Blob(["new"]), NOW)).toBe(`${NOW}-take (2).mp3`);
    expect(files.get(`${NOW}-take.mp3`)).toBe("user's own file");
    expect(files.get(`${NOW}-take (1).mp3`)).toBe("user's own file");
    expect(files.get(`${NOW}-take (2).mp3`)).toBe("new");
  });

  it("passes on a refusal other than a missing name", async () => {
    const { directory } = folderHolding([]);
    const refusing: WritableDirectory = {
      name: directory.name,
      getFileHandle: async () => {
        throw new DOMException("no", "NotAllowedError");
      },
    };
    await expect(writeBlob(refusing, "take.mp3", new Blob(["new"]), NOW)).rejects.toThrow("no");
  });
});
