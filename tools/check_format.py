#!/usr/bin/env python3
"""Fails when a C++ source of the repository differs from what .clang-format
makes of it. Reads the file list from git (tracked and untracked, not ignored)
and falls back to a walk of the tree outside a checkout."""
import os
import shutil
import subprocess
import sys

EXTENSIONS = (".cpp", ".h")
SKIP_DIRS = {"build", ".git", ".cache"}


def sources(root):
    try:
        out = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True, text=True).stdout
        files = [f for f in out.splitlines() if f.endswith(EXTENSIONS)]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for base, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d not in SKIP_DIRS]
            files += [os.path.relpath(os.path.join(base, n), root) for n in names if n.endswith(EXTENSIONS)]
    return sorted(f for f in files if os.path.isfile(os.path.join(root, f)))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    tool = shutil.which("clang-format-14") or shutil.which("clang-format")
    if tool is None:
        print("clang-format is not installed", file=sys.stderr)
        return 1
    bad = []
    files = sources(root)
    for i in range(0, len(files), 200):
        chunk = files[i:i + 200]
        res = subprocess.run([tool, "--dry-run", "--Werror", "--style=file"] + chunk,
                             cwd=root, capture_output=True, text=True)
        if res.returncode != 0:
            for line in res.stderr.splitlines():
                if ": error:" in line:
                    name = line.split(":", 1)[0]
                    if name not in bad:
                        bad.append(name)
    for name in bad:
        print(f"not formatted: {name} (run: clang-format -i {name})")
    print(f"{len(files)} files checked, {len(bad)} not formatted")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
