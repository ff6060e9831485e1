# A new player's first levels: killed enemies drop eggs now and then (every 3 s of play here),
# the first one with its hint; the ball picks them up, the HUD counts them and the count is saved.
# max-seconds 600
# seed 3
remote collectable_prd 3
wait 4.5
ads close
autoplay 15
press normalStartButton
autoplay 12 --stay
log
# expect-has log GENERATED!!!
state
# expect {"state":{"screen":"level","collectables":{"index":0,"counts":{"egg":2,"key":0},"goals":{"egg":10}}}}
text UIItem_egg/Text
# expect {"text":"2/10"}
store clctbl:egg:collected
# expect {"value":2}
quit
