#!/usr/bin/env bash
# Makes a web page of the guide, its pictures inside it, so that the page is one file
# beside the programs: "whole" is the whole guide, "learners" its sections up to the first
# one for the teacher, under a title of their own.
# make-guide.sh whole|learners GUIDE.md PAGE.html
set -euo pipefail
kind=$1 guide=$2 page=$3
pictures=$(dirname "$guide")

case $kind in
  whole)
    title="Examdesk: руководство"
    text=$(cat "$guide") ;;
  learners)
    title="Examdesk: справка для учащихся"
    text=$(printf '# %s\n' "$title"; sed -e '1d' -e '/^## Для преподавателя/,$d' "$guide") ;;
  *)
    echo "make-guide.sh: whole or learners, not $kind" >&2
    exit 2 ;;
esac

made=$(mktemp "$page.XXXXXX")
trap 'rm -f "$made"' EXIT
printf '%s\n' "$text" |
  pandoc --from gfm --to html5 --standalone --self-contained --resource-path="$pictures" \
         --metadata pagetitle="$title" --metadata lang=ru --output "$made"
chmod 644 "$made"
mv "$made" "$page"
trap - EXIT
