// Summaries of timing samples, the one-line form the benchmarks print them in, and the machine's load beside them.
import { loadavg } from 'node:os';

export function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return { count: sorted.length, median: at(0.5), p95: at(0.95), max: sorted.at(-1) };
}

const ms = (value) => (value === undefined ? '—' : `${value.toFixed(2)} ms`);

export const line = (label, { count, median, p95, max }) =>
  `${label.padEnd(34)} median ${ms(median).padStart(9)}   p95 ${ms(p95).padStart(9)}   max ${ms(max).padStart(9)}   (n=${count})`;

/** The load averages over 1, 5 and 15 minutes, as the benchmarks print them. */
export const loadAverage = () =>
  loadavg()
    .map((value) => value.toFixed(2))
    .join(' ');
