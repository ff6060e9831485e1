autoplay 5 --level 3
