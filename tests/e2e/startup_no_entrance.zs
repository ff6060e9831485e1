# With "noEnterance" on, a later launch skips the menu and starts the saved level through the
# path that first checks the connection.
wait 6
# restart
remote noEnterance 1
# expect {"cmd":"remote"}
wait 6
state
# expect {"state":{"screen":"level","currentState":0}}
shown startMenu
# expect {"shown":false}
log
# expect-has log ***startWithInternetCheck
quit
