# A fresh install starts into the tutorial once the loading overlay has been up for its wait;
# the next launch goes to the menu with the launch counter at 2 and the same player id.
state
# expect {"cmd":"state","state":{"scene":"loader"}}
wait 3
state
# expect {"state":{"scene":"game","screen":"loading"}}
wait 3
state
# expect {"state":{"screen":"tutorial","sessionStart":1,"nick":"Player","savedLevel":1}}
store sessionStart
# expect {"value":1}
store uid
# remember uid value
log
# expect-has log ***Nick Yok. Player olarak isleniyor..
# restart
wait 6
state
# expect {"state":{"screen":"menu","sessionStart":2}}
# expect-has state.panels startPanel
store sessionStart
# expect {"value":2}
store uid
# expect-same uid value
quit
