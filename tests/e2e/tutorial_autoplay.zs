# A first launch leads from the loading screen through the tutorial to the menu; the built-in
# player does the practice drags and the hit.
wait 4.5
state
# expect {"state":{"screen":"tutorial","life":3}}
ads close
autoplay 15 --stay
# expect {"cmd":"autoplay"}
state
# expect {"state":{"screen":"menu"}}
log
# expect-has log TUTORIAL INITING
quit
