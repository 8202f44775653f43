// A workspace record whose desktop shows all twelve cards in four columns, for the benchmarks that drag a card.
export const ALL_GROUPS = [
  'focus',
  'creative',
  'tools',
  'social',
  'suno',
  'suno-lyrics',
  'suno-style',
  'suno-exclude',
  'suno-controls',
  'nightcafe',
  'connectors',
  'explore',
];

export function allCardsWorkspace() {
  const positions = {};
  const sizes = {};
  ALL_GROUPS.forEach((id, index) => {
    positions[id] = { x: 1 + (index % 4) * 25, y: 2 + Math.floor(index / 4) * 33 };
    sizes[id] = { width: 3.5, height: 1.5 };
  });
  const desktop = { id: 'bench-all', label: 'All Cards', subtitle: 'Benchmark', groupIds: ALL_GROUPS, positions, sizes };
  return {
    version: 1,
    mode: 'free',
    desktopId: desktop.id,
    magnetEnabled: true,
    positions,
    sizes,
    desktopOptions: [desktop],
  };
}
