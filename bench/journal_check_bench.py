#!/usr/bin/env python3
"""`journal --check` against `sha256sum` of the same file, with peak memory.

Writes chained journals of 10^4, 10^5 and 10^6 entries (load entries shaped as the program
writes them, path and digest varied per line; every hundredth is a CSV entry) into a
temporary data folder, then times, in the same run, `kestrin-tolvane-cli journal --check`
and `sha256sum` over each file, each the best of three, and takes the check's peak resident
memory from /usr/bin/time. Prints a Markdown table.

    python3 bench/journal_check_bench.py build/src/cli/kestrin-tolvane-cli
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import time

SIZES = (10**4, 10**5, 10**6)


def entry(i):
    digest = hashlib.sha256(str(i).encode()).hexdigest()
    if i % 100 == 99:
        return {"build": "bench, 2027-01-02", "csv_sha256": digest, "event": "csv",
                "path": f"/home/lab/runs/run-{i}.csv", "rdml_choice": None,
                "sha256": digest, "account": "lab", "time": "2027-01-02T05:00:00.000Z",
                "version": "1.0"}
    return {"account": "lab", "build": "bench, 2027-01-02", "event": "load",
            "excluded": [], "last_error": 0, "path": f"/home/lab/runs/plate-{i:07d}.txt",
            "rdml_choice": None, "sha256": digest, "time": "2027-01-02T05:00:00.000Z",
            "version": "1.0"}


def write_journal(path, count):
    prev = "0" * 64
    with open(path, "wb") as out:
        for i in range(count):
            e = entry(i)
            e["prev"] = prev
            line = json.dumps(e, ensure_ascii=False, separators=(",", ":"),
                              sort_keys=True).encode()
            out.write(line + b"\n")
            prev = hashlib.sha256(line).hexdigest()


def best_of_three(command, env=None):
    best = None
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=False)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def peak_kib(command, env):
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            check=False)
    return int(result.stderr.strip().splitlines()[-1])


def main():
    cli = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                          else "build/src/cli/kestrin-tolvane-cli")
    print("| Entries | Journal | `journal --check` | `sha256sum` | Ratio | Peak memory |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as home:
        folder = os.path.join(home, "Kestrin Tolvane")
        os.makedirs(folder)
        journal = os.path.join(folder, "journal.jsonl")
        env = dict(os.environ, XDG_DATA_HOME=home, QT_QPA_PLATFORM="offscreen")
        for count in SIZES:
            write_journal(journal, count)
            check = [cli, "journal", "--check"]
            verdict = subprocess.run(check, env=env, capture_output=True, text=True)
            if verdict.returncode != 0:
                sys.exit("the generated journal is not sound:\n" + verdict.stdout[-2000:])
            checked = best_of_three(check, env)
            hashed = best_of_three(["sha256sum", journal])
            size = os.path.getsize(journal) / 2**20
            print(f"| {count:,} | {size:.1f} MiB | {checked:.2f} s | {hashed:.2f} s "
                  f"| {checked / hashed:.2f} × | {peak_kib(check, env) / 1024:.1f} MB |")


if __name__ == "__main__":
    main()
