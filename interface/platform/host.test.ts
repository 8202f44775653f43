import { afterEach, describe, expect, it, vi } from "vitest";
import { invoke } from "./host";
import { hostRequests } from "./requests";

function withHost(answer: unknown) {
  const calls: Array<[string, unknown]> = [];
  vi.stubGlobal("window", {
    __NESTGLOW__: {
      invoke: async (name: string, args: unknown) => {
        calls.push([name, args]);
        return answer;
      },
      listen: () => () => {},
    },
  });
  return calls;
}

afterEach(() => vi.unstubAllGlobals());

describe("invoke", () => {
  it("sends the request's name with its arguments, an empty object when it takes none", async () => {
    const calls = withHost({ fileName: "pack (1).json" });
    expect(await invoke(hostRequests.saveDownload, { fileName: "pack.json", text: "{}" })).toEqual({ fileName: "pack (1).json" });
    await invoke(hostRequests.discoverObsidianVaults);
    expect(calls).toEqual([
      ["save_download", { fileName: "pack.json", text: "{}" }],
      ["discover_obsidian_vaults", {}],
    ]);
  });

  it("refuses at once in the browser preview", async () => {
    vi.stubGlobal("window", {});
    await expect(invoke(hostRequests.discoverObsidianVaults)).rejects.toThrow(new Error("This Needs The Nestglow App."));
  });

  // The compiler checks these (tsc): each line must stay an error, or the directive above it fails.
  it("is refused by the compiler for an unlisted request, wrong arguments or a wrong answer shape", () => {
    const wrong = [
      // @ts-expect-error the host answers no such request for the interface
      () => invoke(hostRequests.windowTitle, { label: "main" }),
      // @ts-expect-error open_external takes `uri`
      () => invoke(hostRequests.openExternal, { url: "https://example.org" }),
      // @ts-expect-error open_external needs its argument
      () => invoke(hostRequests.openExternal),
      // @ts-expect-error no request takes arguments it does not name
      () => invoke(hostRequests.openExternal, { uri: "https://example.org", label: "main" }),
      // @ts-expect-error discover_obsidian_vaults takes no arguments
      () => invoke(hostRequests.discoverObsidianVaults, { path: "/home" }),
      // @ts-expect-error window_set_size takes numbers
      () => invoke(hostRequests.windowSetSize, { label: "main", width: "1280", height: 720 }),
      async () => {
        // @ts-expect-error save_download answers { fileName }
        const { name }: { name: string } = await invoke(hostRequests.saveDownload, { fileName: "a.json", text: "{}" });
        return name;
      },
      async () => {
        // @ts-expect-error window_is_fullscreen answers true or false
        const size: number = await invoke(hostRequests.windowIsFullscreen, { label: "main" });
        return size;
      },
    ];
    expect(wrong).toHaveLength(8);
  });
});
