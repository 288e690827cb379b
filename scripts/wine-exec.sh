#!/usr/bin/env bash
# Runs one Windows program under Wine; CTest uses it as the emulator of the cross-build.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
