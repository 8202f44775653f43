/** The Safety tab: for now only its heading. */
export function SafetyTab() {
  return (
    <section className="curator-section safety-section" aria-label="Content And Safety Settings">
      <p className="curator-kicker">Safety &amp; Security</p>
      <h3 className="curator-heading">Choose The Tone. Keep The Guardrails.</h3>
    </section>
  );
}
