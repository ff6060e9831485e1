# A new player's first levels: killed enemies drop eggs now and then (every 3 s of play here),
# the first one with its hint; the ball picks them up and the count is saved (the HUD's count is
# checked by the unit tests).
# max-seconds 600
# seed 3
remote collectable_prd 3
wait 4.5
autoplay 15
press normalStartButton
autoplay 12 --stay
log
# expect-has log GENERATED!!!
state
# expect {"state":{"screen":"level","collectables":{"index":0,"counts":{"key":0},"goals":{"egg":10}}}}
# expect-at-least state.collectables.counts.egg 1
# remember eggs state.collectables.counts.egg
store clctbl:egg:collected
# expect-same eggs value
quit
