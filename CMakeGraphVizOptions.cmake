# What `cmake --graphviz` draws (tools/layering-graph.sh): our libraries and the game program,
# without object libraries, third-party libraries, tests, benchmarks or content tools.
set(GRAPHVIZ_GRAPH_NAME "spider")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_OBJECT_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^bench_" "^spider_tests$" "^spider_window_tests$" "^sound_synth$" "^level_generator$"
  "^look_maker$" "^spider::")
