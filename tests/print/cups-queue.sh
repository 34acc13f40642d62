#!/usr/bin/env bash
# Starts cupsd (if it is not running) with a cups-pdf queue whose output goes to a folder of ours.
# Usage: cups-queue.sh start QUEUE OUTDIR | cups-queue.sh stop QUEUE
# Needs root, as the printing tests in CI run.
set -euo pipefail
action=$1
queue=$2
pidfile="/run/cups/etiket-test-cupsd.pid"

wait_running() {
    for _ in $(seq 1 100); do
        lpstat -r 2>/dev/null | grep -q "is running" && return 0
        sleep 0.1
    done
    echo "cupsd did not start" >&2
    return 1
}

case "$action" in
start)
    outdir=$3
    mkdir -p /run/cups "$outdir"
    chmod 0777 "$outdir"
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        setsid /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 &
        echo $! >"$pidfile"
        wait_running
    fi
    printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$outdir" "$outdir" >"/etc/cups/cups-pdf-$queue.conf"
    model=$(lpinfo -m | awk '/CUPS-PDF_opt/ {print $1; exit}')
    [ -n "$model" ] || { echo "no cups-pdf model found" >&2; exit 1; }
    lpadmin -p "$queue" -v "cups-pdf:/$queue" -m "$model" -E
    cupsenable "$queue"
    cupsaccept "$queue"
    lpadmin -d "$queue"
    ;;
stop)
    lpadmin -x "$queue" 2>/dev/null || true
    rm -f "/etc/cups/cups-pdf-$queue.conf"
    if [ -f "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
        rm -f "$pidfile"
    fi
    ;;
*)
    echo "usage: $0 start QUEUE OUTDIR | stop QUEUE" >&2
    exit 2
    ;;
esac
