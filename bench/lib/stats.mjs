// Summaries of timing samples, and the one-line form the benchmarks print them in.

export function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return { count: sorted.length, median: at(0.5), p95: at(0.95), max: sorted.at(-1) };
}

const ms = (value) => (value === undefined ? '—' : `${value.toFixed(2)} ms`);

export const line = (label, { count, median, p95, max }) =>
  `${label.padEnd(34)} median ${ms(median).padStart(9)}   p95 ${ms(p95).padStart(9)}   max ${ms(max).padStart(9)}   (n=${count})`;
