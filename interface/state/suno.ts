// The Suno studio: opening it at a step, moving between steps, editing the song project,
// drafting with the local model or the starter templates, and copying the packet. The busy flag
// and the status line are shared with the Music Locker's import and download.

import type { SunoStep } from "../model/catalogue";
import type { SunoWorkflow } from "../model/records";
import { DRAFT_FIELDS, draftMessages, starterDraft, SUNO_DRAFT_TONE, type SunoDraftKind } from "../model/sunoDrafts";
import { sunoCopyPacket } from "../model/sunoPacket";
import { SUNO_STATUS } from "../model/sunoStatus";
import { isExcludeReady, reachableStep } from "../model/sunoSteps";
import type { LocalModelClient } from "../platform/localModel";
import type { AppState } from "./appState";
import { withView, withWorkspace } from "./change";
import { checkModelsWhenPanelOpens, type ChatStore } from "./chat";
import { closePanel, openPanel } from "./popups";

/** The project title field's length limit in UTF-16 code units. */
export const SUNO_TITLE_LIMIT = 80;

export function setStudioStatus(state: AppState, studioStatus: string): AppState {
  return state.view.studioStatus === studioStatus ? state : withView(state, { studioStatus });
}

/** Goes to a step; an instrumental project shows its style step for the lyrics step. */
export function goToStudioStep(state: AppState, step: SunoStep): AppState {
  const studioStep = reachableStep(step, state.workspace.sunoWorkflow.instrumental);
  return state.view.studioStep === studioStep ? state : withView(state, { studioStep });
}

/** Opens the studio at a step; the model check runs as the panel opens (`checkModelsWhenStudioOpens`). */
export function openSunoStudio(state: AppState, step: SunoStep = "brief"): AppState {
  return openPanel(goToStudioStep(state, step), "suno");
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
  return setStudioStatus(goToStudioStep(changed, changed.view.studioStep), status);
}

/**
 * What a draft of this kind does before any request: refuses (with the step and status it leads
 * to) when the exclude step is locked or the lyrics step is not part of an instrumental project.
 */
function draftRefusal(state: AppState, kind: SunoDraftKind): AppState | null {
  const workflow = state.workspace.sunoWorkflow;
  if (kind === "exclude" && !isExcludeReady(workflow)) {
    return setStudioStatus(goToStudioStep(state, "exclude"), SUNO_STATUS.excludeLocked);
  }
  if (kind === "lyrics" && workflow.instrumental) {
    return setStudioStatus(goToStudioStep(state, "style"), SUNO_STATUS.lyricsSkipped);
  }
  return null;
}

function drafted(state: AppState, kind: SunoDraftKind, text: string, studioStatus: string): AppState {
  const done = editSunoWorkflow(state, { [DRAFT_FIELDS[kind]]: text });
  return withView(done, { studioBusy: false, studioStatus });
}

/**
 * Drafts lyrics, style or exclusions: with the selected local model when there is one, else (and
 * when the model cannot answer) from the starter template. The draft replaces the whole field.
 */
export async function draftSuno(store: ChatStore, client: LocalModelClient, kind: SunoDraftKind): Promise<void> {
  const state = store.getState();
  if (state.view.studioBusy) return;
  const refusal = draftRefusal(state, kind);
  if (refusal) {
    store.update((current) => draftRefusal(current, kind) ?? current);
    return;
  }
  const workflow = state.workspace.sunoWorkflow;
  const model = state.workspace.selectedLocalModel;
  store.update((current) => withView(current, { studioBusy: true }));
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
    store.update((state) => setStudioStatus(state, SUNO_STATUS.copied));
  } catch {
    store.update((state) => setStudioStatus(state, SUNO_STATUS.copyBlocked));
  }
}

/** Runs the model check each time the studio opens, from wherever it is opened. */
export function checkModelsWhenStudioOpens(store: ChatStore, client: LocalModelClient): () => void {
  return checkModelsWhenPanelOpens(store, client, "suno");
}
