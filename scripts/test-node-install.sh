#!/usr/bin/env bash
# The Node package installs and formats on a machine with Node alone: packs
# bindings/node (npm pack, with the WebAssembly module scripts/build-wasm.sh put in
# wasm/), installs the tarball into a new project in an empty folder with a PATH that
# holds node, npm and a shell and nothing else (no compiler, no CMake, no library, no
# CMAKE_PREFIX_PATH), and checks that the install succeeds, builds no addon, and
# formats as the command does (format, and formatFile under a .cssformatrc). The npm
# registry serves the package's dependencies (npm's own cache first).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
[ -f bindings/node/wasm/cssformat-node.wasm ] || bash scripts/build-wasm.sh >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/cssformat-install.XXXXXX")
trap '[ -n "${CSSFORMAT_KEEP_INSTALL:-}" ] || rm -rf "$work"' EXIT
(cd bindings/node && npm pack --silent --pack-destination "$work" >/dev/null)
tarball=$(ls "$work"/cssformat-*.tgz)
if ! tar -tzf "$tarball" | grep -qx 'package/wasm/cssformat-node.wasm'; then
  echo "test-node-install.sh: the packed package does not carry wasm/cssformat-node.wasm" >&2
  exit 1
fi

# The only programs on the PATH.
mkdir -p "$work/bin" "$work/project" "$work/home"
for program in node npm sh; do
  ln -s "$(command -v "$program")" "$work/bin/$program"
done
for program in cmake c++ g++ gcc cc clang make; do
  if PATH="$work/bin" command -v "$program" >/dev/null; then
    echo "test-node-install.sh: $program is still reachable" >&2
    exit 1
  fi
done

cache=$(npm config get cache)
clean_env=(env -i PATH="$work/bin" HOME="$work/home" npm_config_cache="$cache" TMPDIR="${TMPDIR:-/tmp}")
cd "$work/project"
"${clean_env[@]}" npm init -y >/dev/null
if ! "${clean_env[@]}" npm install --no-audit --no-fund --prefer-offline --loglevel=error "$tarball" \
    >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "test-node-install.sh: npm install of the packed package failed" >&2
  exit 1
fi
if [ -e node_modules/cssformat/build/cssformat.node ]; then
  echo "test-node-install.sh: an addon was built without a compiler?" >&2
  exit 1
fi

# The installed package formats, on WebAssembly, as the command does: a sheet in
# memory, and a file under a .cssformatrc.
mkdir -p "$work/site"
cp "$root/examples/sample.css" "$work/site/page.css"
printf 'preset = compact\nindent-width = 2\n' >"$work/site/.cssformatrc"
expected=$({ "$root/build/cssformat" --no-config --preset=compact <"$root/examples/sample.css"
  "$root/build/cssformat" "$work/site/page.css"; } | od -An -tx1)
actual=$("${clean_env[@]}" node -e '
  const cssformat = require("cssformat");
  if (cssformat.engine !== "wasm") throw new Error(`engine ${cssformat.engine}`);
  process.stdout.write(cssformat.format(require("fs").readFileSync(process.argv[1]), { preset: "compact" }));
  try { cssformat.format("a{"); throw new Error("no error"); } catch (error) {
    if (!(error instanceof cssformat.CssSyntaxError) || error.line !== 1) throw error;
  }
  cssformat.formatFile(process.argv[2]).then((text) => process.stdout.write(text));
  ' "$root/examples/sample.css" "$work/site/page.css" | od -An -tx1)
if [ "$expected" != "$actual" ]; then
  echo "test-node-install.sh: the installed package formats otherwise than the command" >&2
  exit 1
fi
echo "Node package installed from $(basename "$tarball") with node and npm alone: formats on WebAssembly ($(grep -c . "$work/install.log" || true) lines from npm install)"
