// The processes of one started program: every descendant of its first process and every process of its session
// (helpers that detach from their parent, such as crash handlers, stay in the session). Memory is the sum of the
// proportional set sizes (PSS, shared pages split between their users); CPU is the sum of user and system time.
import { readFileSync, readdirSync } from 'node:fs';

const CLOCK_TICKS_PER_SECOND = 100;

function readStat(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name is in parentheses and may itself hold spaces and parentheses.
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    return {
      pid,
      name: text.slice(text.indexOf('(') + 1, text.lastIndexOf(')')),
      ppid: Number(fields[1]),
      session: Number(fields[3]),
      cpuTicks: Number(fields[11]) + Number(fields[12]),
    };
  } catch {
    return null;
  }
}

/** The live processes belonging to the program whose first process is `rootPid`. */
export function processTree(rootPid) {
  const all = readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map((name) => readStat(Number(name)))
    .filter(Boolean);
  const members = new Map();
  for (const stat of all) if (stat.pid === rootPid || stat.session === rootPid) members.set(stat.pid, stat);
  let grown = true;
  while (grown) {
    grown = false;
    for (const stat of all) {
      if (!members.has(stat.pid) && members.has(stat.ppid)) {
        members.set(stat.pid, stat);
        grown = true;
      }
    }
  }
  return [...members.values()];
}

function pssKiB(pid) {
  try {
    const match = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
    return match ? Number(match[1]) : 0;
  } catch {
    return 0;
  }
}

/** PSS of the program's processes in MiB, in total and by process name. */
export function memoryOf(rootPid) {
  const byName = {};
  let total = 0;
  for (const { pid, name } of processTree(rootPid)) {
    const kib = pssKiB(pid);
    total += kib;
    byName[name] = (byName[name] ?? 0) + kib / 1024;
  }
  return { totalMiB: total / 1024, byName };
}

/** CPU seconds the program's live processes have used so far. */
export function cpuSecondsOf(rootPid) {
  return processTree(rootPid).reduce((sum, stat) => sum + stat.cpuTicks, 0) / CLOCK_TICKS_PER_SECOND;
}

/** Kills every process of the program. */
export function killTree(rootPid) {
  for (const { pid } of processTree(rootPid)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }
}
