/** The profile panel's place for the update controls. */
export function UpdateControlsSection() {
  return <section className="profile-section update-controls" aria-label="Prototype Update Controls" />;
}
