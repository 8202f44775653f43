// @vitest-environment jsdom
import { act } from "react";
import { createRoot } from "react-dom/client";
import { afterEach, describe, expect, it } from "vitest";
import { LOCKER_STATUS } from "../model/locker";
import type { LockerAsset } from "../model/records";
import { StoreContext, type AppStore } from "../state/store";
import { LockerStep } from "./LockerStep";
import { linkedAsset, lockerStore } from "../test-support/lockerTestStore";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const cleanups: (() => void)[] = [];

afterEach(() => {
  for (const cleanup of cleanups.splice(0)) cleanup();
});

const linked = linkedAsset;
const stored: LockerAsset = {
  id: "suno-asset-2-b",
  label: "Cover",
  kind: "image",
  fileName: "1-cover.png",
  sizeBytes: 1572864,
  addedAt: "2025-06-01T12:00:00.000Z",
  stored: true,
};

const storeWith = lockerStore;

function draw(store: AppStore): HTMLElement {
  const host = document.createElement("div");
  document.body.append(host);
  const root = createRoot(host);
  act(() =>
    root.render(
      <StoreContext.Provider value={store}>
        <LockerStep />
      </StoreContext.Provider>,
    ),
  );
  cleanups.push(() => {
    act(() => root.unmount());
    host.remove();
  });
  return host;
}

const texts = (host: HTMLElement, selector: string) => Array.from(host.querySelectorAll(selector), (node) => node.textContent);

function press(host: HTMLElement, label: string) {
  const button = Array.from(host.querySelectorAll("button")).find(
    (node) => (node.getAttribute("aria-label") ?? node.textContent) === label,
  );
  if (!button) throw new Error(`no button ${label}`);
  act(() => button.click());
}

function type(input: HTMLInputElement, value: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
  act(() => {
    setter.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

describe("LockerStep", () => {
  it("shows the empty state and the figures of a locker that never had a folder", () => {
    const host = draw(storeWith([]));
    expect(host.querySelector(".suno-locker-storage-card strong")?.textContent).toBe("Choose A Music Folder");
    expect(texts(host, ".suno-locker-stat")).toEqual(["0Linked Assets", "0Stored Files", "—Folder Status"]);
    expect(host.querySelector(".suno-locker-empty")?.textContent).toContain("Your Locker Is Ready.");
    expect(host.querySelector(".suno-locker-assets")).toBeNull();
  });

  it("lists assets with their lines and only the actions that apply", () => {
    const host = draw(storeWith([linked, stored], "Songs"));
    expect(texts(host, ".suno-locker-stat strong")).toEqual(["2", "1", "Ready"]);
    expect(texts(host, ".suno-locker-asset-copy small")).toEqual(["Audio · Source Link", "Image · Stored · 1.5 MB"]);
    expect(Array.from(host.querySelectorAll(".suno-locker-asset-icon"), (node) => node.className)).toEqual([
      "suno-locker-asset-icon is-song",
      "suno-locker-asset-icon is-image",
    ]);
    const actions = Array.from(host.querySelectorAll(".suno-locker-asset-actions"), (row) =>
      Array.from(row.querySelectorAll("button"), (button) => button.getAttribute("aria-label") ?? button.textContent),
    );
    expect(actions).toEqual([["Open", "Download", "Remove Demo Take From Music Locker"], ["Remove Cover From Music Locker"]]);
    expect(host.querySelector(".suno-locker-empty")).toBeNull();
  });

  it("adds a typed link first, empties the fields and removes an asset by its ×", () => {
    const store = storeWith([stored], "Songs");
    const host = draw(store);
    type(host.querySelector('input[type="url"]')!, "https://cdn.test/art/New%20Cover.png");
    const select = host.querySelector("select")!;
    act(() => {
      select.value = "other";
      select.dispatchEvent(new Event("change", { bubbles: true }));
    });
    press(host, "Add To Music Locker");
    expect(texts(host, ".suno-locker-asset-copy strong")).toEqual(["New Cover.png", "Cover"]);
    expect(texts(host, ".suno-locker-asset-copy small")[0]).toBe("Image · Source Link");
    expect(host.querySelector<HTMLInputElement>('input[type="url"]')!.value).toBe("");
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.linkAdded);

    press(host, "Remove Cover From Music Locker");
    expect(texts(host, ".suno-locker-asset-copy strong")).toEqual(["New Cover.png"]);
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.removed);
  });

  it("asks for the rights confirmation, then a folder, before importing or downloading", () => {
    const store = storeWith([linked], "Songs");
    const host = draw(store);
    press(host, "Import Exported Files");
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.importNeedsRights);
    press(host, "Download");
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.downloadNeedsRights);
    act(() => host.querySelector<HTMLInputElement>('input[type="checkbox"]')!.click());
    press(host, "Import Exported Files");
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.importNeedsFolder);
    press(host, "Download");
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.downloadNeedsFolder);
  });

  it("disables import and download while the studio is busy", () => {
    const store = storeWith([linked], "Songs");
    const host = draw(store);
    act(() => store.update((state) => ({ ...state, view: { ...state.view, suno: { ...state.view.suno, busy: true } } })));
    const disabled = Array.from(host.querySelectorAll("button"), (button) => [button.textContent, button.disabled]);
    expect(disabled).toContainEqual(["Import Exported Files", true]);
    expect(disabled).toContainEqual(["Download", true]);
    expect(disabled).toContainEqual(["Add To Music Locker", false]);
  });
});
