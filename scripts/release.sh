#!/usr/bin/env bash
# Publishes a built program to the release channel's folder for the Linux edition: the program packed
# as nestglow-<version>-linux-x86_64.tar.gz, its minisign signature, and the feed latest-v2.json
# naming it under the platform key linux-x86_64.
#
#   scripts/release.sh <program> <version> <download address> <minisign secret key> <folder> [notes]
#
# <download address> is the HTTPS address the folder is served from (the archive's address is it
# plus the archive's name). minisign asks for the key's password unless the key has none.
set -euo pipefail

if [[ $# -lt 5 || $# -gt 6 ]]; then
  echo "usage: $0 <program> <version> <download address> <minisign secret key> <folder> [notes]" >&2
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
mv "$folder/latest-v2.json.new" "$folder/latest-v2.json"
echo "release: $folder/latest-v2.json offers $version ($archive)"
