# No script can hang: simulated time is bounded by --max-seconds (exit status 3).
# args --demo
# max-seconds 2
# exit 3
wait 1
# expect {"cmd":"wait","wait":1}
wait 100
# expect-error simulated time limit of 2 s reached
state
