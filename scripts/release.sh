#!/usr/bin/env bash
# Publishes a built program to the release channel's folder for the Linux edition: the program packed
# as nestglow-<version>-linux-x86_64.tar.gz, its minisign signature, and the feed latest-v2.json
# naming it under the platform key linux-x86_64. Beside them it writes the Debian package of the same
# version made by scripts/package.sh, with its own signature; the feed does not name it, since a copy
# installed from the package is updated by the system's package manager.
#
#   scripts/release.sh [--no-deb] <program> <version> <download address> <minisign secret key> <folder> [notes]
#
# <download address> is the HTTPS address the folder is served from (the archive's address is it
# plus the archive's name). minisign asks for the key's password unless the key has none. The package
# is built from this checkout, whose version must be <version>; --no-deb publishes the archive alone.
set -euo pipefail

with_deb=1
if [[ ${1:-} == --no-deb ]]; then
  with_deb=0
  shift
fi
if [[ $# -lt 5 || $# -gt 6 ]]; then
  echo "usage: $0 [--no-deb] <program> <version> <download address> <minisign secret key> <folder> [notes]" >&2
  exit 2
fi
program=$1 version=$2 address=${3%/} secret_key=$4 folder=$5 notes=${6:-}

if [[ ! $version =~ ^(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)(-[0-9A-Za-z.-]+)?(\+[0-9A-Za-z.-]+)?$ ]]; then
  echo "release: $version is not a semantic version" >&2
  exit 2
fi
if [[ $address != https://* ]]; then
  echo "release: the download address must be HTTPS" >&2
  exit 2
fi
if [[ ! -f $program || ! -x $program ]]; then
  echo "release: $program is not an executable file" >&2
  exit 2
fi

# The package first: a checkout of another version publishes nothing.
if ((with_deb)); then
  deb="$("$(dirname "${BASH_SOURCE[0]}")/package.sh" | tail -n 1)"
  if [[ $(dpkg-deb -f "$deb" Version) != "$version" ]]; then
    echo "release: the package is of version $(dpkg-deb -f "$deb" Version), not $version (or use --no-deb)" >&2
    exit 2
  fi
fi

archive=nestglow-$version-linux-x86_64.tar.gz
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$folder" "$staging/nestglow-$version"
install -m 0755 "$program" "$staging/nestglow-$version/nestglow"
tar -czf "$folder/$archive" -C "$staging" "nestglow-$version"
minisign -S -s "$secret_key" -m "$folder/$archive" -x "$folder/$archive.minisig" \
  -t "nestglow $version linux-x86_64" >/dev/null

RELEASE_VERSION=$version RELEASE_NOTES=$notes RELEASE_URL=$address/$archive \
RELEASE_SIGNATURE=$(base64 -w0 "$folder/$archive.minisig") \
  node -e '
    const { RELEASE_VERSION: version, RELEASE_NOTES: notes, RELEASE_URL: url, RELEASE_SIGNATURE: signature } = process.env;
    const feed = {
      version,
      ...(notes ? { notes } : {}),
      pub_date: new Date().toISOString().replace(/\.\d{3}Z$/, "Z"),
      platforms: { "linux-x86_64": { url, signature } },
    };
    process.stdout.write(JSON.stringify(feed, null, 2) + "\n");
  ' >"$folder/latest-v2.json.new"
if ((with_deb)); then
  cp "$deb" "$folder/"
  minisign -S -s "$secret_key" -m "$folder/$(basename "$deb")" -t "nestglow $version debian package" >/dev/null
  echo "release: $folder/$(basename "$deb") written beside the archive"
fi
mv "$folder/latest-v2.json.new" "$folder/latest-v2.json"
echo "release: $folder/latest-v2.json offers $version ($archive)"
