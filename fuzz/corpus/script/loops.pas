var i, j: Integer; f: Double;
begin
  j := 0; f := 0;
  while j < 1000 do begin j := j + 1; f := f + j / 3; end;
  repeat i := i + 1 until i > 10;
  case j of 1: i := 0; 2..5: i := 1; else i := 2; end;
end.
