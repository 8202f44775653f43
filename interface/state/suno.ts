// The Suno studio: opening it at a step, moving between steps, editing the song project,
// drafting with the local model or the starter templates, and copying the packet. The studio's
// slice of the view state holds its step, status line and busy flag; the busy flag and the status
// line are shared with the Music Locker's import and download.

import type { SunoStep } from "../model/catalogue";
import type { SunoWorkflow } from "../model/records";
import { DRAFT_FIELDS, draftMessages, starterDraft, SUNO_DRAFT_TONE, type SunoDraftKind } from "../model/sunoDrafts";
import { sunoCopyPacket } from "../model/sunoPacket";
import { SUNO_STATUS } from "../model/sunoStatus";
import { isExcludeReady, reachableStep } from "../model/sunoSteps";
import type { LocalModelClient } from "../platform/localModel";
import { withView, withWorkspace } from "./change";
import { checkModelsWhenPanelOpens, type ChatStore } from "./chat";
import { closePanel, openPanel } from "./popups";
import type { AppState, SunoView } from "./types";

/** The project title field's length limit in UTF-16 code units. */
export const SUNO_TITLE_LIMIT = 80;

export const initialSunoView: SunoView = { step: "brief", status: SUNO_STATUS.first, busy: false };

function withSuno(state: AppState, change: Partial<SunoView>): AppState {
  return withView(state, { suno: { ...state.view.suno, ...change } });
}

export function setSunoStatus(state: AppState, status: string): AppState {
  return state.view.suno.status === status ? state : withSuno(state, { status });
}

export function setSunoBusy(state: AppState, busy: boolean): AppState {
  return state.view.suno.busy === busy ? state : withSuno(state, { busy });
}

/** Goes to a step; an instrumental project shows its style step for the lyrics step. */
export function goToSunoStep(state: AppState, step: SunoStep): AppState {
  const reachable = reachableStep(step, state.workspace.sunoWorkflow.instrumental);
  return state.view.suno.step === reachable ? state : withSuno(state, { step: reachable });
}

/** Opens the studio at a step; the model check runs as the panel opens (`checkModelsWhenSunoOpens`). */
export function openSunoStudio(state: AppState, step: SunoStep = "brief"): AppState {
  return openPanel(goToSunoStep(state, step), "suno");
}

/** Closes the studio; its step stays for the next opening. */
export function closeSunoStudio(state: AppState): AppState {
  return closePanel(state, "suno");
}

/** Replaces the song project with the current one plus the changed fields. */
export function editSunoWorkflow(state: AppState, change: Partial<SunoWorkflow>): AppState {
  const title = change.title === undefined ? {} : { title: change.title.slice(0, SUNO_TITLE_LIMIT) };
  return withWorkspace(state, { sunoWorkflow: { ...state.workspace.sunoWorkflow, ...change, ...title } });
}

/** The Instrumental switch: an instrumental project leaves the lyrics step for the style step at once. */
export function setInstrumental(state: AppState, instrumental: boolean): AppState {
  const changed = editSunoWorkflow(state, { instrumental });
  const status = instrumental ? SUNO_STATUS.instrumentalOn : SUNO_STATUS.instrumentalOff;
  return setSunoStatus(goToSunoStep(changed, changed.view.suno.step), status);
}

/**
 * What a draft of this kind does before any request: refuses (with the step and status it leads
 * to) when the exclude step is locked or the lyrics step is not part of an instrumental project.
 */
function draftRefusal(state: AppState, kind: SunoDraftKind): AppState | null {
  const workflow = state.workspace.sunoWorkflow;
  if (kind === "exclude" && !isExcludeReady(workflow)) {
    return setSunoStatus(goToSunoStep(state, "exclude"), SUNO_STATUS.excludeLocked);
  }
  if (kind === "lyrics" && workflow.instrumental) {
    return setSunoStatus(goToSunoStep(state, "style"), SUNO_STATUS.lyricsSkipped);
  }
  return null;
}

function drafted(state: AppState, kind: SunoDraftKind, text: string, status: string): AppState {
  const done = editSunoWorkflow(state, { [DRAFT_FIELDS[kind]]: text });
  return withSuno(done, { busy: false, status });
}

/**
 * Drafts lyrics, style or exclusions: with the selected local model when there is one, else (and
 * when the model cannot answer) from the starter template. The draft replaces the whole field.
 */
export async function draftSuno(store: ChatStore, client: LocalModelClient, kind: SunoDraftKind): Promise<void> {
  const state = store.getState();
  if (state.view.suno.busy) return;
  const refusal = draftRefusal(state, kind);
  if (refusal) {
    store.update((current) => draftRefusal(current, kind) ?? current);
    return;
  }
  const workflow = state.workspace.sunoWorkflow;
  const model = state.workspace.selectedLocalModel;
  store.update((current) => withSuno(current, { busy: true }));
  if (model === "") {
    store.update((current) => drafted(current, kind, starterDraft(kind, workflow), SUNO_STATUS.starterDraft(kind)));
    return;
  }
  try {
    const reply = await client.ask(model, draftMessages(kind, workflow), SUNO_DRAFT_TONE);
    store.update((current) => drafted(current, kind, reply, SUNO_STATUS.modelDraft(kind)));
  } catch {
    store.update((current) => drafted(current, kind, starterDraft(kind, workflow), SUNO_STATUS.modelUnavailable));
  }
}

/** "Copy Workflow Packet": the packet goes to the clipboard as plain text. */
export async function copySunoPacket(store: ChatStore, write: (text: string) => Promise<void>): Promise<void> {
  try {
    await write(sunoCopyPacket(store.getState().workspace.sunoWorkflow));
    store.update((state) => setSunoStatus(state, SUNO_STATUS.copied));
  } catch {
    store.update((state) => setSunoStatus(state, SUNO_STATUS.copyBlocked));
  }
}

/** Runs the model check each time the Suno studio opens, from wherever it is opened. */
export function checkModelsWhenSunoOpens(store: ChatStore, client: LocalModelClient): () => void {
  return checkModelsWhenPanelOpens(store, client, "suno");
}
