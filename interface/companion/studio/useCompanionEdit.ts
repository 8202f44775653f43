import { useCallback } from "react";
import type { EditableField } from "../../model/companion";
import type { CompanionSettings } from "../../model/records";
import { editCompanionField } from "../../state/companionStudio";
import { useStore } from "../../state/store";

/** Edits one field of the companion record; every call is an edit, also one that keeps the value. */
export function useCompanionEdit(): <Field extends EditableField>(field: Field, value: CompanionSettings[Field]) => void {
  const store = useStore();
  return useCallback((field, value) => store.update((state) => editCompanionField(state, field, value)), [store]);
}
