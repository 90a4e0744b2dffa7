-brand = { $case ->
    [of] Parvel’s
   *[plain] Parvel
}
    .gender = f
m = { -brand(case: "of") } { $n ->
    [0] none
    [one] { $n } photo
   *[other] { NUMBER($n) } { "\u00A0" } { other.tip }
}
other =
    .tip = Tip
