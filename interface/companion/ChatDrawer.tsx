import type { FormEvent } from "react";
import { OutsideLink } from "../ui/OutsideLink";
import { OUTSIDE_LINKS } from "../model/outsideLinks";
import { localModelClient } from "../platform/localModel";
import type { AppState } from "../state/types";
import { canSend, checkModels, chooseModel, clearConversation, sendMessage, setChatDraft } from "../state/chat";
import { openLayoutTools, setCompanionDrawer } from "../state/companionPopout";
import { openPanel } from "../state/popups";
import { FocusControls } from "./FocusControls";
import { useAppState, useStore } from "../state/store";
import { Icon } from "../theme/Icon";

/** How many of the newest messages the log shows. */
const SHOWN_MESSAGES = 8;

const selectWork = ({ view }: AppState) => ({
  status: view.companion.status,
  modelState: view.chat.localModelState,
  listed: view.chat.localModels.length > 0,
});

const selectChat = (state: AppState) => ({
  modelState: state.view.chat.localModelState,
  models: state.view.chat.localModels,
  selected: state.workspace.selectedLocalModel,
  conversation: state.view.chat.conversation,
  draft: state.view.chat.draft,
  sendable: canSend(state),
});

/** The chat with the local model: model picker, log, message form and Clear. */
function ChatArea({ name }: { name: string }) {
  const store = useStore();
  const { models, selected, conversation, draft, modelState, sendable } = useAppState(selectChat);
  const thinking = modelState === "thinking";
  const firstShown = Math.max(0, conversation.length - SHOWN_MESSAGES);

  function submit(event: FormEvent<HTMLFormElement>): void {
    event.preventDefault();
    void sendMessage(store, localModelClient);
  }

  return (
    <>
      <label className="local-model-picker">
        <span>Local Model</span>
        <select
          value={selected}
          disabled={thinking}
          onChange={(event) => store.update((state) => chooseModel(state, event.currentTarget.value))}
        >
          {models.map((model) => (
            <option key={model} value={model}>
              {model}
            </option>
          ))}
        </select>
      </label>
      {conversation.length > 0 && (
        <div className="moxi-chat-log" aria-live="polite">
          {conversation.slice(firstShown).map((message, index) => (
            <p key={firstShown + index} className={`moxi-message moxi-message-${message.role}`}>
              <strong>{message.role === "assistant" ? name : "You"}</strong>
              {message.content}
            </p>
          ))}
        </div>
      )}
      <form className="moxi-chat-form" onSubmit={submit}>
        <input
          type="text"
          value={draft}
          placeholder={`Ask ${name}…`}
          aria-label={`Message ${name}`}
          disabled={thinking}
          onChange={(event) => store.update((state) => setChatDraft(state, event.currentTarget.value))}
        />
        <button type="submit" disabled={!sendable}>
          Send
        </button>
      </form>
      {conversation.length > 0 && (
        <button type="button" className="moxi-clear-conversation" onClick={() => store.update(clearConversation)}>
          Clear Local Conversation
        </button>
      )}
    </>
  );
}

/** The pop-out's Chat & Tools drawer: the companion status line, quick actions and the chat. */
export function ChatDrawer({ open, name }: { open: boolean; name: string }) {
  const store = useStore();
  const { status, modelState, listed } = useAppState(selectWork);

  return (
    <aside className="companion-side-drawer" aria-label="Chat And Companion Tools" inert={!open}>
      <div className="companion-drawer-heading">
        <Icon name="message" />
        <span className="companion-drawer-titles">
          <strong>Chat & Tools</strong>
          <small>Local Controls For {name}</small>
        </span>
        <button
          type="button"
          aria-label="Close Chat And Companion Tools"
          onClick={() => store.update((state) => setCompanionDrawer(state, false))}
        >
          ×
        </button>
      </div>
      <div className="companion-work">
        <p className="companion-status" role="status">
          <span className={`status-dot local-status-${modelState}`} aria-hidden="true" />
          {status}
        </p>
        <h3>Talk To {name}</h3>
        <div className="companion-quick-actions">
          <button type="button" onClick={() => store.update(openLayoutTools)}>
            Open Layout Tools
          </button>
          <button type="button" onClick={() => store.update((state) => openPanel(state, "library"))}>
            Models & Packs
          </button>
          <button type="button" onClick={() => void checkModels(store, localModelClient)}>
            Refresh Runtime
          </button>
        </div>
        <FocusControls />
        {listed && <ChatArea name={name} />}
        <p className="companion-privacy">
          {listed
            ? "Messages Stay In This Device's Nestglow Storage And Go Only To Your Selected Local Runtime."
            : `Install Ollama And Download A Local Model To Chat With ${name}.`}
        </p>
        {!listed && (
          <div className="companion-runtime-actions">
            <OutsideLink href={OUTSIDE_LINKS.ollamaDownload}>Get Ollama</OutsideLink>
            <OutsideLink href={OUTSIDE_LINKS.ollamaLibrary}>Browse Models</OutsideLink>
          </div>
        )}
      </div>
    </aside>
  );
}
