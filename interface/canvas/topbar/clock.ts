// The top bar clock's text and the wait until its next redraw.

/** "{date} · {time}": short weekday, short month and day; hour and two-digit minute, 12- or 24-hour. */
export function clockText(date: Date, use24HourTime: boolean, locales?: string | readonly string[]): string {
  const day = new Intl.DateTimeFormat(locales, { weekday: "short", month: "short", day: "numeric" }).format(date);
  const hourStyle: Intl.DateTimeFormatOptions = use24HourTime ? { hourCycle: "h23" } : { hour12: true };
  const time = new Intl.DateTimeFormat(locales, { hour: "numeric", minute: "2-digit", ...hourStyle }).format(date);
  return `${day} · ${time}`;
}

/** Milliseconds from this moment to the start of the next local minute (a full minute on the boundary). */
export function msUntilNextMinute(date: Date): number {
  return 60_000 - (date.getSeconds() * 1000 + date.getMilliseconds());
}
