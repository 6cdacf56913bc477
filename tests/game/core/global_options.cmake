# Every command takes the global options before or after its name: each is run
# both ways on a fresh data folder and must show it used them.
#   cmake -DPINFOLD=... -DLEVELS=tests/fixtures/levels -DWORK=folder -P global_options.cmake

function(pinfold_run out)
  execute_process(COMMAND ${PINFOLD} ${ARGN} OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE rc)
  set(${out} "${o}${e}" PARENT_SCOPE)
  set(${out}_rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect what text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: expected '${pattern}', got:\n${text}")
  endif()
endfunction()

function(expect_log what dir)
  if(NOT EXISTS ${dir}/pinfold.log)
    message(FATAL_ERROR "${what}: no pinfold.log in ${dir}: --data-dir was not used")
  endif()
endfunction()

foreach(way before after)
  set(d ${WORK}/${way})
  file(REMOVE_RECURSE ${d})
  # "before": pinfold --data-dir D CMD ...; "after": pinfold CMD ... --data-dir D
  macro(cmd out name)
    if(way STREQUAL "before")
      pinfold_run(${out} --assets ${LEVELS} --data-dir ${d}/${name} ${name} ${ARGN})
    else()
      pinfold_run(${out} ${name} ${ARGN} --assets ${LEVELS} --data-dir ${d}/${name})
    endif()
  endmacro()

  cmd(r run Level01 --hint)
  expect("run (${way})" "${r}" "\"outcome\": \"Completed\"")
  expect_log("run (${way})" ${d}/run)

  # verify plays on throw-away data: the fixture's two levels show it took --assets
  cmd(r verify)
  expect("verify (${way})" "${r}" "2 passed, 0 failed")

  # the fixture's hint run, which the game's own Level01 does not have
  cmd(r shot Level01 --hint --frames 2 --out ${d}/shot.png)
  expect("shot (${way})" "${r}" "2 frames of 540x960 at 1\\.52, 6\\.60 s")

  # a value written one way is read the other way, from the same folder
  cmd(r prefs set LevelMax 3)
  expect("prefs set (${way})" "${r_rc}" "^0$")
  if(way STREQUAL "before")
    pinfold_run(r prefs get LevelMax --data-dir ${d}/prefs)
  else()
    pinfold_run(r --data-dir ${d}/prefs prefs get LevelMax)
  endif()
  expect("prefs get (${way})" "${r}" "^3\n?$")

  # the fixture has no Home scene: play without a scene shows its usage instead of a window
  cmd(r play)
  expect("play (${way})" "${r}" "Usage: [^\n]* play ")
  expect("play (${way})" "${r_rc}" "^0$")
  expect_log("play (${way})" ${d}/play)
endforeach()
