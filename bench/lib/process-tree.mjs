// The processes of one started program: every descendant of its first process and every process of its session
// (helpers that detach from their parent, such as crash handlers, stay in the session). Memory is the sum of the
// proportional set sizes (PSS, shared pages split between their users) and of the private pages (pages no other
// process maps, so the figure does not drop when other programs load the same libraries); CPU is the sum of user and
// system time.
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

function rollupKiB(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
    return { pss: field('Pss'), private: field('Private_Clean') + field('Private_Dirty') };
  } catch {
    return { pss: 0, private: 0 };
  }
}

/** PSS and private memory of the program's processes in MiB, in total, and PSS by process name. */
export function memoryOf(rootPid) {
  const byName = {};
  let pssKiB = 0;
  let privateKiB = 0;
  for (const { pid, name } of processTree(rootPid)) {
    const kib = rollupKiB(pid);
    pssKiB += kib.pss;
    privateKiB += kib.private;
    byName[name] = (byName[name] ?? 0) + kib.pss / 1024;
  }
  return { totalMiB: pssKiB / 1024, privateMiB: privateKiB / 1024, byName };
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
