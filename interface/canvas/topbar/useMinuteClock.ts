import { useEffect, useState } from "react";
import { msUntilNextMinute } from "./clock";

/**
 * The time now, renewed at each minute boundary: one timeout, armed again for the next
 * boundary each time it fires (no per-second timer).
 */
export function useMinuteClock(): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    let handle: ReturnType<typeof setTimeout>;
    const arm = () => {
      handle = setTimeout(() => {
        setNow(new Date());
        arm();
      }, msUntilNextMinute(new Date()));
    };
    arm();
    return () => clearTimeout(handle);
  }, []);
  return now;
}
