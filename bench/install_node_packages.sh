#!/usr/bin/env bash
# Installs the Node.js packages of the comparison benchmarks (bench/node/package.json, versions
# pinned by its lock file) into <folder>/node_modules, a folder inside the build tree, never
# globally. Does nothing when that folder already holds what the lock file names. Exits non-zero
# with a message when node or npm is missing or the install fails.
#
#   bench/install_node_packages.sh <folder>    then NODE_PATH=<folder>/node_modules
set -uo pipefail

wanted=$(cd "$(dirname "$0")/node" && pwd)
folder=${1:?usage: install_node_packages.sh <folder>}
for tool in node npm; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: the Node.js sides of the benchmarks cannot run" >&2
        exit 1
    fi
done
mkdir -p "$folder" || exit 1
# A copy of the lock file marks what the last install put there.
if cmp -s "$wanted/package-lock.json" "$folder/node_modules/.package-lock.json.installed"; then
    exit 0
fi
cp "$wanted/package.json" "$wanted/package-lock.json" "$folder/" || exit 1
if ! (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >npm-install.log 2>&1); then
    echo "could not install the benchmarks' Node.js packages into $folder (see $folder/npm-install.log)" >&2
    exit 1
fi
cp "$wanted/package-lock.json" "$folder/node_modules/.package-lock.json.installed"
