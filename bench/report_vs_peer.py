#!/usr/bin/python3
"""Times the project's two PDF writers and the ReportLab peer on the same work, in one run.

    bench/report_vs_peer.py [--peer PATH] [--bench build/bench/report_bench] [--repeat K]

The peer is reportlab_protocol.py (needs python3-reportlab and fonts-crosextra-carlito:
`apt-get install -y python3-reportlab fonts-crosextra-carlito`). Both sides are timed in CPU
time of their own process (the machine may be shared), on 9 research targets with both
header warnings, for 96 and 1000 samples; the table goes to stdout in Markdown.
"""

import argparse
import importlib.machinery
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
import types

# The peer sits in the shared folder beside the project's checkout.
DEFAULT_PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared",
                            "bench", "reportlab_protocol.py")
SAMPLES = (96, 1000)


def load_peer(path):
    peer = types.ModuleType("peer")
    peer.__file__ = path
    importlib.machinery.SourceFileLoader("peer", path).exec_module(peer)
    peer.register_fonts(peer.find_carlito_dir())
    return peer


def time_peer(peer, samples, by_sample, repeat):
    run = peer.synthetic_run(samples, 9, 1, True, True)
    writer = peer.write_result_by_sample_to_pdf if by_sample else peer.write_result_to_pdf
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "peer.pdf")
        writer(out, run, "Иванова А. А.", "2026-12-16")  # warm-up
        times = []
        for _ in range(repeat):
            start = time.process_time()
            writer(out, run, "Иванова А. А.", "2026-12-16")
            times.append(time.process_time() - start)
        return statistics.median(times) * 1e3, os.path.getsize(out)


def time_ours(bench, repeat):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
    out = subprocess.run(
        [bench, "--benchmark_filter=/(96|1000)$", "--benchmark_format=json",
         f"--benchmark_repetitions={repeat}", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True, env=env).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        kind, samples = b["run_name"].split("/")
        figures[(kind, int(samples))] = (b["cpu_time"], b["pdf_bytes"])
    return figures


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--peer", default=DEFAULT_PEER)
    ap.add_argument("--bench", default="build/bench/report_bench")
    ap.add_argument("--repeat", type=int, default=3)
    a = ap.parse_args()

    peer = load_peer(a.peer)
    ours = time_ours(a.bench, a.repeat)
    print("| Document | Samples | Ours: CPU ms | Peer: CPU ms | Speed-up | Ours: KB | Peer: KB "
          "| Size ratio |")
    print("|---|---|---|---|---|---|---|---|")
    for kind, by_sample, label in (("BM_AllSamples", False, "all samples"),
                                   ("BM_BySample", True, "one page per sample")):
        for samples in SAMPLES:
            repeat = a.repeat if samples < 1000 or not by_sample else 1
            peer_ms, peer_bytes = time_peer(peer, samples, by_sample, repeat)
            our_ms, our_bytes = ours[(kind, samples)]
            print(f"| {label} | {samples} | {our_ms:.0f} | {peer_ms:.0f} | "
                  f"{peer_ms / our_ms:.2f} × | {our_bytes / 1024:.0f} | {peer_bytes / 1024:.0f} | "
                  f"{our_bytes / peer_bytes:.2f} |")
            sys.stdout.flush()


if __name__ == "__main__":
    main()
