#!/usr/bin/env bash
# Adds a cups-pdf queue whose output goes to a folder of ours, starting cupsd when it is not
# running; removing the last such queue stops the cupsd started here. The system's default
# printer is left alone: a test names its default with the PRINTER variable.
# A queue named NAME_PID belongs to process PID; one left behind by a test that died is removed
# by the next start.
# Usage: cups-queue.sh start QUEUE OUTDIR | cups-queue.sh stop QUEUE
# Needs root, as the printing tests in CI run.
set -euo pipefail
# Test processes of several builds may come and go at once.
exec 9<"${BASH_SOURCE[0]}"
flock 9
action=${1:-}
queue=${2:-}
state="/run/cups/etiket-test"
pidfile="$state/cupsd.pid"
# The queues made here and not yet removed; the last one out stops cupsd.
queues="$state/queues"

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

wait_running() {
    for _ in $(seq 1 100); do
        running && return 0
        sleep 0.1
    done
    echo "cupsd did not start" >&2
    return 1
}

case "$action" in
start)
    outdir=${3:?usage: $0 start QUEUE OUTDIR}
    mkdir -p "$queues" "$outdir"
    chmod 0777 "$outdir"
    if ! running; then
        # Without the lock: cupsd outlives this script.
        setsid /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 9<&- &
        echo $! >"$pidfile"
        wait_running
    fi
    for record in "$queues"/*; do
        [ -e "$record" ] || continue
        owner=${record##*_}
        if [[ $owner =~ ^[0-9]+$ ]] && ! kill -0 "$owner" 2>/dev/null; then
            lpadmin -x "${record##*/}" 2>/dev/null || true
            rm -f "/etc/cups/cups-pdf-${record##*/}.conf" "$record"
        fi
    done
    touch "$queues/$queue"
    printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$outdir" "$outdir" >"/etc/cups/cups-pdf-$queue.conf"
    model=$(lpinfo -m | awk '/CUPS-PDF_opt/ {print $1; exit}')
    [ -n "$model" ] || {
        echo "no cups-pdf model found" >&2
        exit 1
    }
    # lpadmin warns that drivers are deprecated on every call: show its words only on failure.
    if ! said=$(lpadmin -p "$queue" -v "cups-pdf:/$queue" -m "$model" -E 2>&1); then
        echo "$said" >&2
        exit 1
    fi
    cupsenable "$queue"
    cupsaccept "$queue"
    ;;
stop)
    [ -n "$queue" ] || {
        echo "usage: $0 stop QUEUE" >&2
        exit 2
    }
    lpadmin -x "$queue" 2>/dev/null || true
    rm -f "/etc/cups/cups-pdf-$queue.conf" "$queues/$queue"
    if [ -d "$queues" ] && [ -z "$(ls -A "$queues")" ]; then
        if [ -f "$pidfile" ]; then
            pid=$(cat "$pidfile")
            kill "$pid" 2>/dev/null || true
            # The next test may start its own cupsd: this one must be gone first.
            for _ in $(seq 1 100); do
                status=$(ps -o stat= -p "$pid" 2>/dev/null || true)
                [ -n "$status" ] && [ "${status#Z}" = "$status" ] || break
                sleep 0.1
            done
        fi
        rm -rf "$state"
    fi
    ;;
*)
    echo "usage: $0 start QUEUE OUTDIR | $0 stop QUEUE" >&2
    exit 2
    ;;
esac
