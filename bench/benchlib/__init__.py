"""Shared pieces of the Tavrolin benchmark (bench/bench.py) and soak run
(bench/soak.py): the virtual display, the programs' environment, the page
servers and the readings from /proc."""
