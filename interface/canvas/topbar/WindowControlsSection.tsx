/** The profile panel's place for the window and resolution controls. */
export function WindowControlsSection() {
  return <section className="profile-section window-controls" aria-label="Window And Resolution Controls" />;
}
