# --reset-data wipes the saved keys: the next start behaves like a first launch again.
wait 6
store sessionStart
# expect {"value":1}
# restart
wait 6
store sessionStart
# expect {"value":2}
# restart
# args --reset-data
# restart
wait 6
state
# expect {"state":{"screen":"tutorial","sessionStart":1}}
quit
