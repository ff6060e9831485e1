# The main gift: 48 hours after the first start its box opens to a tap, pays the remote
# "maingiftgold" and starts the next 48 hours; before that the box is no button.
# max-seconds 200
remote maingiftgold 650
wait 4.5
ads close
autoplay 15
state
# expect {"state":{"screen":"menu","mainGiftReady":false}}
# remember gold state.gold
press giftArea
# expect-error giftArea is not interactable
clock +172801
invoke CountdownManager startCountdown
state
# expect {"state":{"mainGift":0,"mainGiftReady":true}}
text giftArea/timePill/countdown
# expect {"text":"OPEN!"}
screenshot $TMP/main_gift.png
# png $TMP/main_gift.png 540 960
press giftArea
# expect {"press":true}
wait 0.5
state
# expect {"state":{"mainGiftReady":false}}
# expect-gain gold state.gold 650
# expect-at-least state.mainGift 172790
events
# expect-has events main_gift_claimed
quit
